# The GLES2 renderer on headless EGL drawing the game's screens with its
# fast paths on and off. Shares the screens and decoders of tests/gles.
if(NOT TARGET platform_gles_egl OR NOT TARGET recording_host)
  message(STATUS "gles_bench needs GLES2, EGL and PLUMTODDLE_TESTS=ON")
  return()
endif()
add_executable(gles_bench ${CMAKE_CURRENT_SOURCE_DIR}/gles_bench.cpp
  ${PROJECT_SOURCE_DIR}/tests/gles/game_screens.cpp)
target_include_directories(gles_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests/gles)
target_link_libraries(gles_bench PRIVATE platform_sdl_gles platform_gles_egl game recording_host)
target_compile_definitions(gles_bench PRIVATE PLUMTODDLE_ASSET_DIR="${PLUMTODDLE_ASSET_DIR}")
