#include "app/desktop/asset_locator.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

TEST(AssetLocator, InstalledCopyNextToTheExecutableComesFirst) {
  const fs::path prefix = fs::temp_directory_path() / "plumtoddle-locator-test";
  fs::remove_all(prefix);
  fs::create_directories(prefix / "bin");
  const std::string exe = (prefix / "bin" / "plumtoddle").string();

  const auto candidates = app::assetDirCandidates(exe);
  ASSERT_FALSE(candidates.empty());
  EXPECT_EQ(candidates[0], (prefix / "bin" / ".." / "share" / "plumtoddle" / "assets").string());

  // Not installed: the next candidate (the source tree, when it exists).
  const std::string fallback = app::findAssetDir(exe);
  EXPECT_NE(fallback, candidates[0]);

  fs::create_directories(prefix / "share" / "plumtoddle" / "assets");
  EXPECT_EQ(app::findAssetDir(exe), candidates[0]);
  EXPECT_TRUE(app::isDirectory(app::findAssetDir(exe)));
  EXPECT_FALSE(app::isDirectory(exe));  // no such file
  fs::remove_all(prefix);
}

}  // namespace
