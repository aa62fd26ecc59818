# The game tests: one executable over the real game classes, headless.
plumtoddle_test_dir(game game engine)

# The launch through the automation driver runs the plumtoddle executable.
if(TARGET game_tests AND TARGET plumtoddle)
  add_dependencies(game_tests plumtoddle)
  target_compile_definitions(game_tests PRIVATE PLUMTODDLE_EXECUTABLE="$<TARGET_FILE:plumtoddle>")
endif()
