// Every stage's sequence of learning games, played from the dispatcher to the
// board loading screen with the scene-reading solver.
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/scene_describe.h"
#include "game/flow/level.h"
#include "game/flow/play_area_enter_loading.h"
#include "game/shell/game_state.h"
#include "tests/game/minigame_solver.h"
#include "tests/game/minigame_test_support.h"

namespace plumtoddle::testing {
namespace {

struct StageCase {
  int stage;
  std::vector<std::string> games;
  int nextStage;
};

class StageSequenceTest : public MiniGameTest, public ::testing::WithParamInterface<StageCase> {
 protected:
  // Plays the running mini-game until the next scene starts.
  void playUntilItLeaves() {
    const size_t started = events("scene").size();
    const double deadline = now() + 60;
    while (events("scene").size() == started && now() < deadline) {
      std::vector<SolverMove> plan;
      if (director().isInputEnabled()) plan = solveMiniGame(engine::describeRunningScene());
      if (plan.empty())
        step();
      else
        perform(plan.front(), false);
    }
    ASSERT_LT(now(), deadline) << sceneName() << " did not hand over";
  }
};

TEST_P(StageSequenceTest, PlaysItsGamesInOrderUpToTheBoardLoadingScreen) {
  const StageCase& c = GetParam();
  // As the train hub leaves it: a coloured train, no toys yet.
  level_stack = c.stage;
  level_no = 1;
  train_toy = 0;
  is_trainview_complete = true;
  open("Level");

  std::vector<std::string> played;
  for (int guard = 0; guard < 10; ++guard) {
    // The dispatcher acts 0.1 s after it starts.
    wait(0.2);
    if (sceneName() == "Level") break;
    played.push_back(sceneName());
    playUntilItLeaves();
    ASSERT_EQ(sceneName(), "Level") << "after " << played.back();
  }
  EXPECT_EQ(played, c.games);
  EXPECT_NE(find<PlayArea_Enter_Loading>(), nullptr);
  EXPECT_EQ(level_stack, c.nextStage);
  EXPECT_EQ(level_no, 1);
  EXPECT_GE(train_toy, 1);
}

// Every stage of the game's table, its games and end cell as stageStep has
// them: a stage added to the table is played here too.
std::vector<StageCase> allStages() {
  std::vector<StageCase> cases;
  for (int stage = 1; stage <= kStageCount; ++stage) {
    StageCase c{stage, {}, 0};
    int step = 1;
    for (; stageStep(stage, step).game; ++step) c.games.push_back(stageStep(stage, step).game);
    c.nextStage = stageStep(stage, step).nextStage;
    cases.push_back(c);
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(AllStages, StageSequenceTest, ::testing::ValuesIn(allStages()),
                         [](const ::testing::TestParamInfo<StageCase>& param) {
                           return "Stage" + std::to_string(param.param.stage);
                         });

}  // namespace
}  // namespace plumtoddle::testing
