# The game tests: one executable over the real game classes, headless.
plumtoddle_test_dir(game game engine recording_host)
