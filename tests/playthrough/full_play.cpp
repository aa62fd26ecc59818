/*
 * Turns the stage table into the exact list of scene names a full play should record, lets the bot
 * play while noting what it saw, and compares the two. playFullCircle gathers everything into a
 * FullPlay and judges nothing; expectFullCircle works from that record alone, so it needs no
 * running game. Scene events carry names and transitions, while the bot's screens also show the
 * loading screen, which is laid over a scene.
 */
#include "tests/playthrough/full_play.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/event_recorder.h"
#include "game/flow/level.h"

namespace plumtoddle::testing {

namespace {

using nlohmann::json;

int count(const std::vector<std::string>& v, const std::string& s) {
  return static_cast<int>(std::count(v.begin(), v.end(), s));
}

}  // namespace

// Stages count from 1, and at() throws for a number outside the table. The table is built on the
// first call and lives until exit, so the returned reference stays valid.
const std::vector<std::string>& stageGames(int stage) {
  static const std::vector<std::vector<std::string>> table = [] {
    std::vector<std::vector<std::string>> stages(kStageCount);
    // A step without a game ends its stage's list.
    for (int s = 1; s <= kStageCount; ++s)
      for (int step = 1; stageStep(s, step).game; ++step) stages[size_t(s - 1)].push_back(stageStep(s, step).game);
    return stages;
  }();
  return table.at(static_cast<size_t>(stage - 1));
}

// A stage with 3 games adds 9 names: Level and game three times, then Level, Board_view,
// Train_view.
std::vector<std::string> expectedScenes() {
  std::vector<std::string> out = {"Main_Screen", "Level_Screen", "Train_view"};
  for (int stage = 1; stage <= kStageCount; ++stage) {
    for (const std::string& game : stageGames(stage)) {
      out.push_back("Level");
      out.push_back(game);
    }
    // The end cell: the loading screen over a Level, then the board, then
    // the hub of the next stage.
    out.insert(out.end(), {"Level", "Board_view", "Train_view"});
  }
  out.push_back("Level");
  out.push_back(stageGames(1).front());
  return out;
}

FullPlay playFullCircle(GameConnection& game, Bot& bot, double limitSeconds) {
  FullPlay play;
  const double start = game.time();
  bool loadingShown = false;
  play.finished = bot.playUntil(
      [&](const json& scene) {
        const bool loading = Bot::screenOf(scene) == "PlayArea_Enter_Loading";
        // Noted only when the loading screen appears, so one that spans several looks counts once.
        if (loading && !loadingShown) play.loadingOver.push_back(scene.value("scene", std::string{}));
        loadingShown = loading;
        // Stage 1's first game also runs near the start; the board count tells the second visit
        // from the first.
        return count(bot.screensSeen(), "Board_view") == kStageCount &&
               scene.value("scene", "") == stageGames(1).front();
      },
      limitSeconds);
  play.gameSeconds = game.time() - start;
  play.screensSeen = bot.screensSeen();
  play.lastScreen = play.screensSeen.empty() ? "" : play.screensSeen.back();
  play.stuckReason = bot.stuckReason();
  play.longestStay = bot.longestStay();
  for (const json& e : game.events())
    if (e.value("type", "") == "scene") play.sceneEvents.push_back(e);
  return play;
}

void expectFullCircle(const FullPlay& play) {
  std::string seen;
  for (const std::string& s : play.screensSeen) seen += " " + s;
  // A failed ASSERT returns here, so an unfinished play reports only where it stuck.
  ASSERT_TRUE(play.finished) << "stuck on " << play.lastScreen << " after " << play.gameSeconds << " s ("
                             << play.stuckReason << "); screens seen:" << seen;

  std::vector<std::string> scenes;
  for (const json& e : play.sceneEvents) scenes.push_back(e.value("name", std::string{}));
  EXPECT_EQ(scenes, expectedScenes());

  // One board per stage: between two hubs exactly one board, and each
  // board entered by the split-columns transition; the play's own
  // hand-overs (dispatcher, games) have none.
  int boards = 0;
  for (size_t i = 0; i < play.sceneEvents.size(); ++i) {
    const json& e = play.sceneEvents[i];
    const std::string name = e.value("name", "");
    // Event 2 is the first hub, which has no board before it.
    if (name == "Train_view" && i > 2) {
      EXPECT_EQ(boards, 1) << "boards before hub event " << i;
      boards = 0;
    }
    if (name == "Board_view") {
      ++boards;
      EXPECT_EQ(e.value("transition", ""), "split_columns") << "board event " << i;
    }
    if (i > 2 && name != "Board_view" && name != "Train_view") {
      EXPECT_EQ(e.value("transition", ""), "none") << name << " event " << i;
    }
  }

  // Every board came after the loading screen, laid over a Level.
  EXPECT_EQ(play.loadingOver, std::vector<std::string>(kStageCount, "Level"));
  for (size_t i = 0; i < play.screensSeen.size(); ++i)
    if (play.screensSeen[i] == "Board_view") {
      // The i > 0 test comes first so that i - 1 cannot wrap around.
      EXPECT_TRUE(i > 0 && play.screensSeen[i - 1] == "PlayArea_Enter_Loading") << "board seen at " << i;
    }
}

}  // namespace plumtoddle::testing
