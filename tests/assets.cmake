# The asset folder against tools/assets/manifest.tsv and the measured sound
# figures (see tests/assets); MP3s are decoded by libmpg123 as SDL_mixer does.
pkg_check_modules(MPG123 REQUIRED IMPORTED_TARGET libmpg123)
plumtoddle_test_dir(assets engine ZLIB::ZLIB PkgConfig::MPG123 nlohmann_json::nlohmann_json)
