// The browser build played through its page in headless Chromium: the
// project's bot plays all eight stages through window.plumtoddle.command
// (the driver bridge speaks the desktop driver's protocol), and every screen
// of the screen gallery matches the desktop build's screenshot of the same
// scene. In a phone's browser: a second visit without network plays stage 1
// from the offline copy, and two fingers on Make_Pair behave as the game's
// own rule says (one piece held at a time).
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

// The page in the smallest landscape phone's browser (touch, 3 pixels a CSS pixel).
DriverLaunch phoneLaunch(uint64_t seed) {
  DriverLaunch l = pageLaunch(seed);
  l.env.push_back("PLUMTODDLE_WEB_PHONE=844x390");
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

TEST(WebPhone, ASecondVisitWithoutNetworkPlaysStageOne) {
  DriverLaunch l = phoneLaunch(5);
  l.env.push_back("PLUMTODDLE_WEB_SECOND_VISIT_OFFLINE=1");
  DriverConnection game(l);
  Bot bot(game);
  EXPECT_TRUE(bot.playStages(1, 1200));
  EXPECT_EQ(game.quit(), 0);
}

// The centre of the sprite showing `texture`, in scene coordinates.
engine::Vec2 centreOf(const nlohmann::json& scene, const std::string& texture) {
  for (const auto& n : scene["nodes"]) {
    if (n.value("texture", "") != texture) continue;
    const auto& b = n["box"];
    return {b[0].get<float>() + b[2].get<float>() / 2, b[1].get<float>() + b[3].get<float>() / 2};
  }
  ADD_FAILURE() << "no sprite shows " << texture;
  return {};
}

TEST(WebPhone, TwoFingersAtOnceOnMakePairHoldOnePiece) {
  DriverConnection game(phoneLaunch(11));
  Bot bot(game);
  ASSERT_TRUE(
      bot.playUntil([](const nlohmann::json& s) { return s["scene"] == "Make_Pair" && s["input"] == true; }, 600));
  game.wait(2);  // the pieces have come in
  const nlohmann::json before = game.scene();
  // The first set's first two pieces (the set the bot's seed gives).
  std::string first, second;
  for (const auto& n : before["nodes"]) {
    const std::string t = n.value("texture", "");
    if (t.find("_Color_1.png") != std::string::npos) first = t;
    if (t.find("_Color_2.png") != std::string::npos) second = t;
  }
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  const engine::Vec2 a = centreOf(before, first), b = centreOf(before, second);
  const engine::Vec2 held{a.x + 60, a.y - 150};
  auto points = [](std::initializer_list<std::tuple<engine::Vec2, int>> fingers) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [at, id] : fingers) list.push_back({at.x, at.y, id});
    return list;
  };
  // Finger 1 takes the first piece, finger 2 comes down on the second; both
  // move; finger 2 lifts, then finger 1 over no outline.
  const nlohmann::json steps = {
      {{"type", "touchStart"}, {"points", points({{a, 1}})}},
      {{"type", "touchStart"}, {"points", points({{a, 1}, {b, 2}})}},
      {{"type", "touchMove"}, {"points", points({{held, 1}, {engine::Vec2{300, 600}, 2}})}},
      {{"type", "touchMove"}, {"points", points({{held, 1}})}},
  };
  game.send("touches " + steps.dump());
  const nlohmann::json moving = game.scene();
  EXPECT_NEAR(centreOf(moving, second).x, b.x, 1);  // the second finger moved nothing
  EXPECT_NEAR(centreOf(moving, second).y, b.y, 1);
  EXPECT_NEAR(centreOf(moving, first).x, held.x, 2);  // the first piece follows its finger
  EXPECT_NEAR(centreOf(moving, first).y, held.y, 2);
  game.send(R"(touches [{"type": "touchEnd", "points": []}])");
  game.wait(1);
  const nlohmann::json after = game.scene();  // a drop that misses: the piece goes home
  EXPECT_NEAR(centreOf(after, first).x, a.x, 1);
  EXPECT_NEAR(centreOf(after, first).y, a.y, 1);
  EXPECT_EQ(game.quit(), 0);
}

}  // namespace
}  // namespace plumtoddle::testing
