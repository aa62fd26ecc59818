# The asset folder against tools/assets/manifest.tsv and the measured sound
# figures (see tests/assets); MP3s are decoded by libmpg123 as SDL_mixer does.
pkg_check_modules(MPG123 REQUIRED IMPORTED_TARGET libmpg123)
plumtoddle_test_dir(assets engine ZLIB::ZLIB PkgConfig::MPG123 nlohmann_json::nlohmann_json)

# What every clip's voice says: each spoken text phonemised by espeak-ng with
# the voice that made it, failing on what a child would not understand
# (tools/assets/assetgen/phonemes.py); and the check itself on known faults.
add_test(NAME assets_spoken_text COMMAND ${PROJECT_SOURCE_DIR}/tools/assets/generate --check-speech --espeak-only)
add_test(NAME assets_spoken_text_check
         COMMAND /usr/bin/python3 -m unittest discover -s tests -t .
         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/tools/assets)
set_tests_properties(assets_spoken_text assets_spoken_text_check PROPERTIES LABELS assets)
