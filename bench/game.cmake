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
