// Whole stages with the real screens: the hub hands over to the dispatcher,
// the stage's games are played (by the scene-reading solver), the end cell
// lays the loading screen over the dispatcher, the board follows and opens
// the hub again for the next stage.
#include "engine/scene_describe.h"
#include "game/flow/level.h"
#include "game/flow/play_area_enter_loading.h"
#include "game/flow/train_view.h"
#include "game/minigames/board_view.h"
#include "game/shell/game_state.h"
#include "game/shell/settings_keys.h"
#include "tests/game/flow_test_support.h"
#include "tests/game/game_fixture.h"
#include "tests/game/minigame_solver.h"

namespace plumtoddle::testing {
namespace {

class StageTest : public GameTest {
 protected:
  ScopedScene characterSelect = stubScene<"Level_Screen">();

  void colourTheTrain() {
    auto* hub = find<Train_view>();
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(hub->paletteWagon(1), nullptr) << "not the colouring hub";
    for (int i = 1; i <= 4; ++i) {
      const engine::Vec2 from = sceneCentre(hub->paletteWagon(i + 2));
      const engine::Vec2 to = sceneCentre(hub->dropTarget(i));
      drag(from.x, from.y, to.x, to.y, 0.25);
      wait(1.05);
    }
    ASSERT_TRUE(is_trainview_complete);
  }
  // Plays the running mini-game with the scene-reading solver until the
  // next scene is asked for.
  void playUntilItLeaves() {
    const size_t started = events("scene").size();
    for (int frames = 0; events("scene").size() == started && frames < 60 * 60; ++frames) {
      std::vector<SolverMove> plan;
      if (director().isInputEnabled()) plan = solveMiniGame(engine::describeRunningScene());
      if (plan.empty()) {
        step();
      } else if (plan.front().kind == SolverMove::Kind::Tap) {
        tap(plan.front().from.x, plan.front().from.y);
      } else {
        const SolverMove& m = plan.front();
        drag(m.from.x, m.from.y, m.to.x, m.to.y, m.dragSeconds);
      }
    }
    ASSERT_GT(events("scene").size(), started) << sceneName() << " did not hand over";
  }
  // Runs frames until the named screen runs (at most `seconds`).
  bool runUntil(const std::string& name, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60) + 1; ++i) {
      if (sceneName() == name && !director().isInTransition()) return true;
      step();
    }
    return sceneName() == name;
  }
};

TEST_F(StageTest, TheEndOfAStageRunsFromTheHubThroughTheBoardBackToTheHub) {
  Character_no = 2;
  level_stack = 1;
  level_no = 5;  // the stage's mini-games are behind it
  open("Train_view");
  colourTheTrain();

  ASSERT_TRUE(runUntil("Level", 6.2));
  PlayArea_Enter_Loading* loading = nullptr;
  for (int i = 0; i < 30 && !loading; ++i, step()) loading = find<PlayArea_Enter_Loading>();
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(level_stack, 2);
  EXPECT_EQ(level_no, 1);

  ASSERT_TRUE(runUntil("Board_view", 10.5));
  EXPECT_EQ(host_.count("showFullAd"), 1);
  EXPECT_FALSE(is_trainview_complete);
  EXPECT_EQ(train_toy, 0);

  auto* board = find<Board_view>();
  ASSERT_NE(board, nullptr);
  const engine::Vec2 from = sceneCentre(board->offered(1));
  const engine::Vec2 to = sceneCentre(board->board());
  drag(from.x, from.y, to.x, to.y, 0.25);
  EXPECT_EQ(_no_of_toy_Board, 1);

  ASSERT_TRUE(runUntil("Train_view", 1.2));
  auto* hub = find<Train_view>();
  ASSERT_NE(hub, nullptr);
  EXPECT_NE(hub->paletteWagon(1), nullptr);  // the next stage begins with colouring
  EXPECT_TRUE(director().isInputEnabled());

  std::vector<std::string> screens;
  for (const auto& e : events("scene")) screens.push_back(e["name"]);
  EXPECT_EQ(screens, (std::vector<std::string>{"Train_view", "Level", "Board_view", "Train_view"}));
}

TEST_F(StageTest, StageOneRunsFromTheHubThroughItsGamesAndTheBoardBackToTheHub) {
  Character_no = 1;
  open("Train_view");
  colourTheTrain();
  ASSERT_TRUE(runUntil("Level", 6.2));

  std::vector<std::string> games;
  for (int step = 1; stageStep(1, step).game; ++step) games.push_back(stageStep(1, step).game);
  for (size_t n = 0; n < games.size(); ++n) {
    SCOPED_TRACE(games[n]);
    ASSERT_TRUE(runUntil(games[n], 0.3));
    playUntilItLeaves();
    EXPECT_EQ(train_toy, static_cast<int>(n) + 1);
    ASSERT_TRUE(runUntil("Level", 0.1));
  }
  // The fourth toy filled the train; all four pictures are stored.
  for (int w = 1; w <= 4; ++w) EXPECT_FALSE(store().getString(keys::imageToyNo(w)).empty()) << w;

  ASSERT_TRUE(runUntil("Board_view", 10.5));
  EXPECT_EQ(level_stack, 2);
  for (int w = 1; w <= 4; ++w) EXPECT_FALSE(store().contains(keys::imageToyNo(w)));
  auto* board = find<Board_view>();
  ASSERT_NE(board, nullptr);
  const engine::Vec2 from = sceneCentre(board->offered(2));
  const engine::Vec2 to = sceneCentre(board->board());
  drag(from.x, from.y, to.x, to.y, 0.25);

  ASSERT_TRUE(runUntil("Train_view", 1.2));
  ASSERT_NE(find<Train_view>(), nullptr);
  EXPECT_NE(find<Train_view>()->paletteWagon(1), nullptr);
  // Stage 2 begins with colouring and then its first game.
  colourTheTrain();
  ASSERT_TRUE(runUntil("Level", 6.2));
  ASSERT_TRUE(runUntil(stageStep(2, 1).game, 0.3));
}

}  // namespace
}  // namespace plumtoddle::testing
