// The scene-reading solver solves every learning game, whatever the draws.
#include <string>

#include "engine/director.h"
#include "engine/random.h"
#include "engine/scene_describe.h"
#include "game/shell/game_state.h"
#include "tests/game/minigame_solver.h"
#include "tests/game/minigame_test_support.h"

namespace plumtoddle::testing {
namespace {

struct SolverCase {
  const char* game;
  uint64_t seed;
};

class MiniGameSolverTest : public MiniGameTest, public ::testing::WithParamInterface<SolverCase> {};

TEST_P(MiniGameSolverTest, SolvesTheGameFromWhatTheSceneShows) {
  // The seeded source goes in before the scene opens, so that the draws made while the game sets
  // itself up already depend on the seed.
  director().random().setSource(std::make_unique<engine::SeededRandom>(GetParam().seed));
  open(GetParam().game);
  step();
  ASSERT_EQ(sceneName(), GetParam().game);

  // Until the game hands over to the dispatcher (which opens the next game
  // 0.1 s later).
  int moves = 0;
  // The limit of 40 moves ends a game that never gets solved; the check for one started Level
  // scene after the loop then fails.
  while (scenesStarted("Level") == 0 && moves < 40) {
    ASSERT_EQ(sceneName(), GetParam().game);
    ASSERT_TRUE(director().isInputEnabled());
    const auto plan = solveMiniGame(engine::describeRunningScene());
    ASSERT_FALSE(plan.empty()) << "nothing to do in an unsolved " << GetParam().game;
    // Only the first move is played, then the scene is described again, so each move is planned
    // from what the previous one left behind.
    perform(plan.front());
    ++moves;
  }
  EXPECT_EQ(scenesStarted("Level"), 1);
  EXPECT_EQ(train_toy, 1);
  EXPECT_FALSE(wagonPicture(1).empty());
}

// Six games with five seeds each give 30 cases.
std::vector<SolverCase> cases() {
  std::vector<SolverCase> out;
  for (const char* game :
       {"Count_toys", "Bigger_smaller", "Make_Pair", "Correct_Color", "Correct_shape", "StartWith_Latter"})
    for (uint64_t seed : {1u, 7u, 42u, 1234u, 99999u}) out.push_back({game, seed});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Seeds, MiniGameSolverTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<SolverCase>& param) {
                           // Game and seed together keep the names distinct, as in Make_Pair_42.
                           return std::string(param.param.game) + "_" + std::to_string(param.param.seed);
                         });

}  // namespace
}  // namespace plumtoddle::testing
