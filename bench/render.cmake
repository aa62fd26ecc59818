# The SDL renderer against a plain loop of SDL_RenderGeometry calls.
add_executable(render_bench ${CMAKE_CURRENT_SOURCE_DIR}/render_bench.cpp)
target_link_libraries(render_bench PRIVATE engine platform_sdl)
