#include "app/desktop/asset_locator.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Relative to the executable only: the installed layout first, then an
// `assets` folder beside it; nothing else (no source tree compiled in).
TEST(AssetLocator, InstalledLayoutThenBesideTheExecutable) {
  const fs::path prefix = fs::temp_directory_path() / "plumtoddle-locator-test";
  fs::remove_all(prefix);
  fs::create_directories(prefix / "bin");
  const std::string bin = (prefix / "bin").string();

  const auto candidates = app::assetDirCandidates(bin);
  ASSERT_EQ(candidates.size(), 2u);
  EXPECT_EQ(fs::path(candidates[0]).lexically_normal(), prefix / "share" / "plumtoddle" / "assets");
  EXPECT_EQ(candidates[1], bin + "/assets");
  EXPECT_EQ(app::findAssetDir(bin), "");

  fs::create_directories(prefix / "bin" / "assets");
  EXPECT_EQ(app::findAssetDir(bin), candidates[1]);
  fs::create_directories(prefix / "share" / "plumtoddle" / "assets");
  EXPECT_EQ(app::findAssetDir(bin), candidates[0]);
  EXPECT_FALSE(app::isDirectory(bin + "/plumtoddle"));  // no such file
  fs::remove_all(prefix);
}

// The folder of the running program, without a trailing slash.
TEST(AssetLocator, ExecutableDirIsThisProgramsFolder) {
  const std::string dir = app::executableDir("ignored");
  ASSERT_FALSE(dir.empty());
  EXPECT_NE(dir.back(), '/');
  EXPECT_EQ(fs::canonical(dir), fs::canonical("/proc/self/exe").parent_path());
}

}  // namespace
