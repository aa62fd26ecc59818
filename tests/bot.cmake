# The project's bot (tests/support/bot.*): plays every screen from the scene
# description, in this process or through a child's automation driver.
# Used by tests/playthrough, the benchmarks and the screen gallery.
if(NOT TARGET app_core)
  return()
endif()
add_library(plumtoddle_bot STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/support/bot.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/support/director_connection.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/support/driver_connection.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/support/in_process_game.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/support/screen_builds.cpp
  # The learning games' solver and the child process helper live with the
  # tests that first needed them; the bot uses them where they are.
  ${CMAKE_CURRENT_SOURCE_DIR}/game/minigame_solver.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/e2e/child_process.cpp)
target_include_directories(plumtoddle_bot PUBLIC ${PROJECT_SOURCE_DIR})
# The solver reads the titles in every language from the translation table.
target_compile_definitions(plumtoddle_bot PRIVATE PLUMTODDLE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
# The game is an object library, whose objects go only into a program that
# links it directly: every program using the bot also links `game`, so that
# each screen's registration is in it.
target_link_libraries(plumtoddle_bot PUBLIC app_core engine nlohmann_json::nlohmann_json INTERFACE game)
