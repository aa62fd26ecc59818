# The whole game measured: soak_bench (50 cycles of the eight stages, memory
# and texture cache) and game_bench (every screen's set-up, update and
# render times, the play-through speed, launch and peak memory),
# screen_render_bench (every screen's draw list, ours against a plain loop)
# and idle_bench (the windowed game's CPU and presents under Xvfb). They play
# with the project's bot (tests/support), so they need the tests' targets.
if(NOT TARGET plumtoddle_bot)
  message(STATUS "the game benchmarks need PLUMTODDLE_TESTS=ON")
  return()
endif()
foreach(name soak_bench game_bench screen_render_bench idle_bench)
  add_executable(${name} ${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp)
  target_link_libraries(${name} PRIVATE plumtoddle_bot game)
  target_compile_definitions(${name} PRIVATE
    PLUMTODDLE_ASSET_DIR="${PLUMTODDLE_ASSET_DIR}"
    PLUMTODDLE_EXE="$<TARGET_FILE:plumtoddle>")
  add_dependencies(${name} plumtoddle)
endforeach()

# The first picture in a window, against a bare SDL window with a GL context.
add_executable(bare_window ${CMAKE_CURRENT_SOURCE_DIR}/bare_window.cpp)
target_link_libraries(bare_window PRIVATE PkgConfig::SDL2)
add_executable(first_picture_bench ${CMAKE_CURRENT_SOURCE_DIR}/first_picture_bench.cpp
                                   ${PROJECT_SOURCE_DIR}/tests/e2e/child_process.cpp)
target_include_directories(first_picture_bench PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_definitions(first_picture_bench PRIVATE
  PLUMTODDLE_ASSET_DIR="${PLUMTODDLE_ASSET_DIR}"
  PLUMTODDLE_EXE="$<TARGET_FILE:plumtoddle>"
  PLUMTODDLE_BARE_WINDOW="$<TARGET_FILE:bare_window>")
add_dependencies(first_picture_bench plumtoddle bare_window)
