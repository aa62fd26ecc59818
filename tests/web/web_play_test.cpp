// The browser build played through its page in headless Chromium: the
// project's bot plays all eight stages through window.plumtoddle.command
// (the driver bridge speaks the desktop driver's protocol), and every screen
// of the screen gallery matches the desktop build's screenshot of the same
// scene.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/e2e/driver_session.h"
#include "tests/playthrough/full_play.h"
#include "tests/support/driver_connection.h"
#include "tests/web/picture_compare.h"

namespace plumtoddle::testing {
namespace {

namespace fs = std::filesystem;

DriverLaunch pageLaunch(uint64_t seed) {
  DriverLaunch l;
  l.executable = PLUMTODDLE_WEB_BRIDGE;
  l.flags = {"--seed", std::to_string(seed)};
  l.env = {"PLUMTODDLE_WEB_DIR=" PLUMTODDLE_WEB_SITE};
  l.answerTimeoutMs = 120000;  // the first answer waits for the browser and the page
  return l;
}

TEST(WebPage, BotPlaysAllEightStagesBackToStageOne) {
  DriverConnection game(pageLaunch(7));
  Bot bot(game);
  expectFullCircle(playFullCircle(game, bot));
  EXPECT_EQ(game.quit(), 0);
}

// Runs the screen gallery (the bot playing from the title to the eighth
// board, a screenshot on each screen) against `driver`, into `out`.
void gallery(const std::string& driver, const std::string& out, const std::string& env = "") {
  const std::string cmd = env + " '" PLUMTODDLE_SCREEN_GALLERY "' '" + driver + "' '" PLUMTODDLE_ASSET_DIR "' '" + out +
                          "' > '" + out + ".log' 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << "the gallery failed: see " << out << ".log";
}

TEST(WebPage, EveryScreenMatchesTheDesktopScreenshot) {
  plumtoddle_test::TempFolder shots;
  const std::string desktop = shots.path() + "/desktop", web = shots.path() + "/web";
  gallery(PLUMTODDLE_EXE, desktop);
  gallery(PLUMTODDLE_WEB_BRIDGE, web, "PLUMTODDLE_WEB_DIR='" PLUMTODDLE_WEB_SITE "'");
  int compared = 0;
  for (const auto& entry : fs::directory_iterator(desktop)) {
    if (entry.path().extension() != ".png") continue;
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    const auto d = plumtoddle_test::comparePictures(entry.path().string(), web + "/" + name);
    ASSERT_TRUE(d.comparable) << d.problem;
    EXPECT_EQ(d.width, 1024);
    EXPECT_LE(d.fraction(), plumtoddle_test::kMostDifferingShare) << d.differing << " pixels differ";
    ++compared;
  }
  EXPECT_GE(compared, 15);

  // The threshold catches a sprite gone: the title's settings button
  // (about 80 x 80 pixels at the top right) painted over.
  const std::string missing = shots.path() + "/title_without_button.png";
  ASSERT_TRUE(plumtoddle_test::paintOver(desktop + "/title.png", missing, 900, 25, 64));
  const auto d = plumtoddle_test::comparePictures(desktop + "/title.png", missing);
  ASSERT_TRUE(d.comparable);
  EXPECT_GT(d.fraction(), plumtoddle_test::kMostDifferingShare);
}

}  // namespace
}  // namespace plumtoddle::testing
