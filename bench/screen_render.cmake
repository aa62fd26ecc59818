# Every game screen's draw list through our renderer and through a plain
# SDL loop (screen_render_bench), and the windowed game's idle cost under
# Xvfb (idle_bench). Both build screens with tests/support.
if(NOT TARGET plumtoddle_bot)
  message(STATUS "screen_render_bench and idle_bench need PLUMTODDLE_TESTS=ON")
  return()
endif()
foreach(name screen_render_bench idle_bench)
  add_executable(${name} ${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp)
  target_link_libraries(${name} PRIVATE plumtoddle_bot game)
  target_compile_definitions(${name} PRIVATE PLUMTODDLE_ASSET_DIR="${PLUMTODDLE_ASSET_DIR}")
endforeach()
