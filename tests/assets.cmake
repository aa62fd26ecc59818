# The asset folder against tools/assets/manifest.tsv (see tests/assets).
plumtoddle_test_dir(assets pugixml::pugixml ZLIB::ZLIB)
