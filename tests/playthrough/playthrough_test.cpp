// The whole game played by the bot from launch through all eight stages and
// into stage 1 again: through the executable's automation driver, in this
// process, and once under valgrind's leak check.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/e2e/driver_session.h"
#include "tests/playthrough/full_play.h"
#include "tests/support/driver_connection.h"
#include "tests/support/in_process_game.h"

namespace plumtoddle::testing {
namespace {

DriverLaunch launchIn(const plumtoddle_test::TempFolder& data, uint64_t seed) {
  DriverLaunch l;
  l.executable = PLUMTODDLE_EXE;
  l.flags = {"--seed", std::to_string(seed), "--data-dir", data.path(), "--assets", PLUMTODDLE_ASSET_DIR};
  return l;
}

TEST(PlayThrough, ThroughTheDriverAllEightStagesBackToStageOne) {
  for (uint64_t seed : {7u, 2024u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    plumtoddle_test::TempFolder data;
    DriverConnection game(launchIn(data, seed));
    Bot bot(game);
    expectFullCircle(playFullCircle(game, bot));
    EXPECT_EQ(game.quit(), 0);
  }
}

TEST(PlayThrough, InProcessAllEightStagesBackToStageOne) {
  InProcessOptions options;
  options.assetDir = PLUMTODDLE_ASSET_DIR;
  InProcessGame game(options);
  Bot bot(game.connection());
  expectFullCircle(playFullCircle(game.connection(), bot));
}

// The game as it is, except that touches and the back key never reach it.
class DeafGame : public GameConnection {
 public:
  explicit DeafGame(GameConnection& game) : game_(game) {}
  nlohmann::json scene() override { return game_.scene(); }
  nlohmann::json events() override { return game_.events(); }
  void step(int frames) override { game_.step(frames); }
  void tap(engine::Vec2) override { game_.step(2); }
  void drag(engine::Vec2, engine::Vec2, double seconds) override { game_.step(framesFor(seconds) + 1); }
  void backKey() override { game_.step(1); }
  double time() override { return game_.time(); }

 private:
  GameConnection& game_;
};

TEST(PlayThrough, ABotThatMakesNoProgressStopsAtItsNoProgressLimitNotAtTheWholeLimit) {
  InProcessOptions options;
  options.assetDir = PLUMTODDLE_ASSET_DIR;
  InProcessGame game(options);
  DeafGame deaf(game.connection());
  BotOptions botOptions;
  Bot bot(deaf, botOptions);
  const FullPlay play = playFullCircle(deaf, bot, 3600);
  EXPECT_FALSE(play.finished);
  EXPECT_EQ(play.lastScreen, "Main_Screen");
  EXPECT_NE(play.stuckReason.find("no new screen"), std::string::npos) << play.stuckReason;
  EXPECT_GT(play.gameSeconds, botOptions.noProgressSeconds);
  EXPECT_LT(play.gameSeconds, botOptions.noProgressSeconds + 5);
}

bool haveValgrind() { return std::system("valgrind --version >/dev/null 2>&1") == 0; }

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Leaks of kinds definite and indirect, and memory errors, make valgrind
// end the run with status 99. The GL driver's code is named even after it
// is unloaded at exit (--keep-debuginfo), so that its suppressions stay
// precise.
DriverLaunch underValgrind(const plumtoddle_test::TempFolder& data, const std::string& log) {
  DriverLaunch l = launchIn(data, 7);
  l.wrapper = {"valgrind",
               "--leak-check=full",
               "--errors-for-leak-kinds=definite,indirect",
               "--error-exitcode=99",
               "--keep-debuginfo=yes",
               "--num-callers=30",
               "--log-file=" + log,
               "--suppressions=" PLUMTODDLE_VALGRIND_SUPPRESSIONS};
  l.answerTimeoutMs = 300000;
  return l;
}

TEST(PlayThroughValgrind, FullPlayLeaksNothing) {
  if (!haveValgrind()) GTEST_SKIP() << "valgrind is not installed";
  plumtoddle_test::TempFolder data;
  const std::string log = data.path() + "/valgrind.log";
  DriverConnection game(underValgrind(data, log));
  Bot bot(game);
  expectFullCircle(playFullCircle(game, bot));
  EXPECT_EQ(game.quit(600000), 0) << readFile(log);
}

// Screenshots draw offscreen, which the play does not: the first one makes
// the GL driver keep a block of its own; nothing of ours is lost.
TEST(PlayThroughValgrind, ScreenshotsLeakNothing) {
  if (!haveValgrind()) GTEST_SKIP() << "valgrind is not installed";
  plumtoddle_test::TempFolder data;
  const std::string log = data.path() + "/valgrind.log";
  DriverConnection game(underValgrind(data, log));
  game.step(10);
  const nlohmann::json first = game.send("screenshot " + data.path() + "/a.png");
  if (!first.value("ok", false)) GTEST_SKIP() << "no renderer here: " << first.dump();
  game.step(30);
  EXPECT_EQ(game.send("screenshot " + data.path() + "/b.png").value("ok", false), true);
  EXPECT_EQ(game.quit(300000), 0) << readFile(log);
}

}  // namespace
}  // namespace plumtoddle::testing
