// The game on the stand-in GLSurfaceView (tests/jni), played by the screen
// gallery's bot through the touch natives from the host's UI thread: it
// plays stage 1 and on to the eighth board, and every screen drawn on the
// surface by onDrawFrame matches the desktop build's screenshot of it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/e2e/driver_session.h"
#include "tests/web/picture_compare.h"

namespace {

namespace fs = std::filesystem;

// The screen gallery against `driver` into `out`, in `language`; false
// with its log kept.
bool gallery(const std::string& driver, const std::string& out, const std::string& language) {
  const std::string cmd = "'" PLUMTODDLE_SCREEN_GALLERY "' '" + driver + "' '" PLUMTODDLE_ASSET_DIR "' '" + out + "' " +
                          language + " > '" + out + ".log' 2>&1";
  return std::system(cmd.c_str()) == 0;
}

// English, and Arabic for text shaped right to left.
class AndroidSurface : public ::testing::TestWithParam<const char*> {};

TEST_P(AndroidSurface, EveryGalleryScreenMatchesTheDesktop) {
  plumtoddle_test::TempFolder shots;
  const std::string desktop = shots.path() + "/desktop", android = shots.path() + "/android";
  const std::string language = GetParam();
  ASSERT_TRUE(gallery(PLUMTODDLE_EXE, desktop, language)) << "the desktop gallery failed: see " << desktop << ".log";
  ASSERT_TRUE(gallery(PLUMTODDLE_ANDROID_DRIVER, android, language))
      << "the Android gallery failed: see " << android << ".log";
  int compared = 0;
  for (const auto& entry : fs::directory_iterator(desktop)) {
    if (entry.path().extension() != ".png") continue;
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    const auto d = plumtoddle_test::comparePictures(entry.path().string(), android + "/" + name);
    ASSERT_TRUE(d.comparable) << d.problem;
    EXPECT_EQ(d.width, 1024);
    std::printf("%-24s %ld pixels differ\n", name.c_str(), d.differing);
    EXPECT_LE(d.fraction(), plumtoddle_test::kMostDifferingShare) << d.differing << " pixels differ";
    ++compared;
  }
  // The stage-1 screens (character select, hub, its three games, the
  // loading screen and the board) among them.
  EXPECT_GE(compared, 15);
}

INSTANTIATE_TEST_SUITE_P(Languages, AndroidSurface, ::testing::Values("en", "ar"));

}  // namespace
