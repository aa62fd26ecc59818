// Every stage's sequence of learning games, played from the dispatcher to the
// board loading screen with the scene-reading solver.
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/scene_describe.h"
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

INSTANTIATE_TEST_SUITE_P(
    AllStages, StageSequenceTest,
    ::testing::Values(StageCase{1, {"Count_toys", "Bigger_smaller", "Make_Pair", "Make_Pair"}, 2},
                      StageCase{2, {"Make_Pair"}, 3}, StageCase{3, {"Make_Pair"}, 4},
                      StageCase{4, {"Make_Pair", "Correct_Color", "Correct_shape", "Make_Pair"}, 5},
                      StageCase{5, {"Make_Pair", "Correct_Color", "Correct_shape", "Make_Pair"}, 6},
                      StageCase{6, {"Make_Pair"}, 7},
                      StageCase{7, {"StartWith_Latter", "Correct_shape", "Make_Pair", "Make_Pair"}, 8},
                      StageCase{8, {"Make_Pair", "Count_toys", "Correct_shape", "Correct_shape"}, 1}),
    [](const ::testing::TestParamInfo<StageCase>& param) { return "Stage" + std::to_string(param.param.stage); });

}  // namespace
}  // namespace plumtoddle::testing
