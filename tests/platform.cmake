# Platform tests: offscreen rendering read back, input, desktop host and
# device, and the executable's flag and command parsers.
plumtoddle_test_dir(platform app_core platform_sdl plumtoddle_bot game)
