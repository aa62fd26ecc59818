// The progression dispatcher: its rules on a small table of the test's own
// (stand-in games and loading screen, so the dispatch itself is checked),
// then every position of the game's table with its real mini-games, the
// table's shape, and the one copy of its designed sequence.
#include <string>
#include <utility>
#include <vector>

#include "engine/sprite.h"
#include "game/flow/level.h"
#include "game/shell/game_state.h"
#include "game/shell/scene_registry.h"
#include "tests/game/game_fixture.h"

namespace plumtoddle::testing {
namespace {

// A small table of its own, laid over the game's for the dispatcher's rules.
StageStep smallTable(int stage, int step) {
  if (stage == 1 && step == 1) return {"Game_one", 0};
  if (stage == 1 && step == 2) return {"Game_two", 0};
  if (stage == 1 && step == 3) return {nullptr, 2};
  if (stage == 2 && step == 1) return {"Game_absent", 0};
  if (stage == 2 && step == 2) return {nullptr, 1};
  return {};
}

class ScopedStageLookup {
 public:
  explicit ScopedStageLookup(StageLookup lookup) { setStageLookup(lookup); }
  ~ScopedStageLookup() { setStageLookup(nullptr); }
  ScopedStageLookup(const ScopedStageLookup&) = delete;
  ScopedStageLookup& operator=(const ScopedStageLookup&) = delete;
};

class LevelTest : public GameTest {
 protected:
  ScopedScene characterSelect = stubScene<"Level_Screen">();
  ScopedLayer loading{"PlayArea_Enter_Loading", &createLayerOf<StubScreen<"PlayArea_Enter_Loading">>};

  // A Level scene at (stage, step), run until its dispatch has taken effect.
  void dispatchFrom(int stage, int step) {
    // Both are written on each call, since the previous dispatch may have moved them: after (1, 1)
    // the step is 2.
    level_stack = stage;
    level_no = step;
    open("Level");
    wait(0.1);
    // The parameter named step hides the fixture's method, so this-> is required.
    this->step();  // a replacement applies at the start of the next frame
  }

  engine::Node* loadingLayer() {
    // Null once a mini-game has replaced the Level scene.
    auto* level = find<Level>();
    if (!level) return nullptr;
    for (auto* child : level->getChildren())
      if (child->className() == "PlayArea_Enter_Loading") return child;
    return nullptr;
  }

  // What the dispatch at (stage, step) must have done, given its cell.
  void expectTheTransitionOf(StageStep cell, int stage, int step) {
    if (cell.game) {
      EXPECT_EQ(sceneName(), cell.game);
      EXPECT_EQ(level_stack, stage);
      EXPECT_EQ(level_no, step + 1);
      EXPECT_EQ(loadingLayer(), nullptr);
    } else if (cell.nextStage) {
      EXPECT_EQ(sceneName(), "Level");
      EXPECT_EQ(level_stack, cell.nextStage);
      EXPECT_EQ(level_no, 1);
      engine::Node* overlay = loadingLayer();
      ASSERT_NE(overlay, nullptr);
      EXPECT_EQ(overlay->getLocalZOrder(), 100000);
    } else {
      EXPECT_EQ(sceneName(), "Level");
      EXPECT_EQ(level_stack, stage);
      EXPECT_EQ(level_no, step);
      EXPECT_EQ(loadingLayer(), nullptr);
    }
  }
};

class SmallTableTest : public LevelTest {
 protected:
  ScopedStageLookup table{&smallTable};
  ScopedScene one = stubScene<"Game_one">();
  ScopedScene two = stubScene<"Game_two">();
};

TEST_F(SmallTableTest, AGameCellOpensItsGameAndAdvancesTheStep) {
  for (int step : {1, 2}) {
    SCOPED_TRACE(step);
    dispatchFrom(1, step);
    expectTheTransitionOf(smallTable(1, step), 1, step);
  }
  EXPECT_EQ(sceneName(), "Game_two");
}

TEST_F(SmallTableTest, AnEndCellMovesToTheNextStageUnderTheLoadingScreen) {
  dispatchFrom(1, 3);
  expectTheTransitionOf(smallTable(1, 3), 1, 3);
  EXPECT_EQ(level_stack, 2);
  dispatchFrom(2, 2);
  EXPECT_EQ(level_stack, 1);  // the last stage leads back to the first
}

TEST_F(SmallTableTest, AnEmptyCellOrAGameNotBuiltChangesNothing) {
  for (auto [stage, step] : {std::pair{1, 4}, {3, 1}, {0, 0}, {2, 1}}) {
    SCOPED_TRACE("stage " + std::to_string(stage) + " step " + std::to_string(step));
    dispatchFrom(stage, step);
    expectTheTransitionOf({}, stage, step);
  }
}

// The game's own table, with its real mini-games: each position leads where
// stageStep says, and the table has the shape the progression needs.
TEST_F(LevelTest, EveryPositionOfTheGamesTableMakesTheTransitionStageStepNames) {
  for (int stage = 0; stage <= kStageCount + 1; ++stage) {
    for (int step = -1; step <= kStepsPerStage + 1; ++step) {
      SCOPED_TRACE("stage " + std::to_string(stage) + " step " + std::to_string(step));
      dispatchFrom(stage, step);
      expectTheTransitionOf(stageStep(stage, step), stage, step);
    }
  }
}

TEST(StageTable, EachStagePlaysGamesThenEndsIntoTheNextSoNoPositionIsADeadEnd) {
  for (int stage = 1; stage <= kStageCount; ++stage) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    int step = 1;
    for (; stageStep(stage, step).game; ++step) EXPECT_NE(findScene(stageStep(stage, step).game), nullptr);
    EXPECT_GT(step, 1) << "a stage without a game";
    ASSERT_LE(step, kStepsPerStage);
    EXPECT_EQ(stageStep(stage, step).nextStage, stage % kStageCount + 1);
    for (++step; step <= kStepsPerStage; ++step) {
      EXPECT_EQ(stageStep(stage, step).game, nullptr);
      EXPECT_EQ(stageStep(stage, step).nextStage, 0);
    }
  }
}

// The one copy of the designed sequence: a change to the table shows here.
TEST(StageTable, IsTheDesignedSequence) {
  std::vector<std::string> stages;
  for (int stage = 1; stage <= kStageCount; ++stage) {
    std::string line;
    for (int step = 1; step <= kStepsPerStage; ++step) {
      const StageStep cell = stageStep(stage, step);
      if (cell.game) line += std::string(cell.game) + " ";
      if (cell.nextStage) line += "-> " + std::to_string(cell.nextStage);
    }
    stages.push_back(line);
  }
  EXPECT_EQ(stages, (std::vector<std::string>{
                        "Count_toys Bigger_smaller Make_Pair Make_Pair -> 2",
                        "Make_Pair -> 3",
                        "Make_Pair -> 4",
                        "Make_Pair Correct_Color Correct_shape Make_Pair -> 5",
                        "Make_Pair Correct_Color Correct_shape Make_Pair -> 6",
                        "Make_Pair -> 7",
                        "StartWith_Latter Correct_shape Make_Pair Make_Pair -> 8",
                        "Make_Pair Count_toys Correct_shape Correct_shape -> 1",
                    }));
}

TEST_F(SmallTableTest, DispatchesAfterOneTenthOfASecondWithoutTransition) {
  level_stack = 1;
  level_no = 1;
  open("Level");
  step(5);
  EXPECT_EQ(level_no, 1);
  step();  // 0.1 s
  EXPECT_EQ(level_no, 2);
  step();
  EXPECT_EQ(sceneName(), "Game_one");
  const auto scenes = events("scene");
  ASSERT_FALSE(scenes.empty());
  EXPECT_EQ(scenes.back()["name"], "Game_one");
  EXPECT_EQ(scenes.back()["transition"], "none");
}

TEST_F(SmallTableTest, EndOfStageMovesOnEvenWithoutTheLoadingScreen) {
  ScopedLayer absent("PlayArea_Enter_Loading", nullptr);
  dispatchFrom(2, 2);
  EXPECT_EQ(level_stack, 1);
  EXPECT_EQ(level_no, 1);
  EXPECT_EQ(loadingLayer(), nullptr);
}

TEST_F(LevelTest, SetUpShowsTheHubBackgroundAndReportsAnalytics) {
  ScopedStageLookup table{&smallTable};
  level_stack = 1;
  level_no = 4;  // an empty cell: the scene stays
  open("Level", {960, 640});
  auto* level = find<Level>();
  ASSERT_NE(level, nullptr);
  engine::Sprite* bg = level->background();
  ASSERT_NE(bg, nullptr);
  EXPECT_EQ(bg->getTextureName(), "TrainView_Train_view_Bg.jpeg");
  EXPECT_EQ(bg->getPosition(), (engine::Vec2{240, 160}));
  EXPECT_FLOAT_EQ(bg->getScaleX(), 480.0f / 1024.0f);
  EXPECT_FLOAT_EQ(bg->getScaleY(), 320.0f / 768.0f);
  EXPECT_EQ(bg->getLocalZOrder(), 0);
  EXPECT_TRUE(director().isInputEnabled());

  ASSERT_EQ(host_.count("SET_GAME_ANALITICS_DATA"), 1);
  EXPECT_EQ(host_.calls()[0].screen, "Level");
  EXPECT_EQ(host_.calls()[0].event, "init()");
  EXPECT_EQ(host_.calls()[0].value, 1);
}

TEST_F(SmallTableTest, BackKeyFadesToCharacterSelectEvenOnAnEmptyPosition) {
  dispatchFrom(1, 4);
  ASSERT_EQ(sceneName(), "Level");
  director().keyReleased(7);  // another key does nothing
  step();
  EXPECT_EQ(sceneName(), "Level");

  back();
  step();
  const auto scenes = events("scene");
  ASSERT_FALSE(scenes.empty());
  EXPECT_EQ(scenes.back()["name"], "Level_Screen");
  EXPECT_EQ(scenes.back()["transition"], "fade");
  wait(0.3);
  EXPECT_EQ(sceneName(), "Level_Screen");
  EXPECT_FALSE(director().isInTransition());
}

}  // namespace
}  // namespace plumtoddle::testing
