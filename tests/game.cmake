# The game tests: one executable over the real game classes, headless.
plumtoddle_test_dir(game game engine recording_host)
# The visibility test reads the pictures' alpha with the asset test's PNG reader.
target_sources(game_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/assets/asset_headers.cpp)
target_link_libraries(game_tests PRIVATE ZLIB::ZLIB)
