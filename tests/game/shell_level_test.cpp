// The progression dispatcher: every cell of the stage table, the end of a
// stage, positions outside the table and the back key. The mini-games and
// the board loading screen are stand-ins, so the dispatch itself is checked.
#include "engine/sprite.h"
#include "game/flow/level.h"
#include "game/shell/game_state.h"
#include "tests/game/game_fixture.h"

namespace plumtoddle::testing {
namespace {

class LevelTest : public GameTest {
 protected:
  ScopedScene countToys = stubScene<"Count_toys">();
  ScopedScene biggerSmaller = stubScene<"Bigger_smaller">();
  ScopedScene makePair = stubScene<"Make_Pair">();
  ScopedScene correctColor = stubScene<"Correct_Color">();
  ScopedScene correctShape = stubScene<"Correct_shape">();
  ScopedScene startWith = stubScene<"StartWith_Latter">();
  ScopedScene characterSelect = stubScene<"Level_Screen">();
  // Registered as a layer, not a scene, because the loading screen is laid over Level as a child.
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
};

// What each position must lead to: a mini-game, the next stage, or nothing.
struct Expected {
  int stage, step;
  const char* game;  // nullptr: no mini-game opens
  // With no game and 0 here, the position must stay unchanged.
  int nextStage;     // > 0: end of the stage
};

// Row {1, 4} opens Make_Pair and leaves step 5; row {1, 5} then moves to stage 2, step 1. Stages
// 2, 3 and 6 already end at step 2, so their later cells are empty, and the end of stage 8 wraps
// round to stage 1.
constexpr Expected kTable[] = {
    {1, 1, "Count_toys", 0},
    {1, 2, "Bigger_smaller", 0},
    {1, 3, "Make_Pair", 0},
    {1, 4, "Make_Pair", 0},
    {1, 5, nullptr, 2},
    {2, 1, "Make_Pair", 0},
    {2, 2, nullptr, 3},
    {2, 3, nullptr, 0},
    {2, 4, nullptr, 0},
    {2, 5, nullptr, 0},
    {3, 1, "Make_Pair", 0},
    {3, 2, nullptr, 4},
    {3, 3, nullptr, 0},
    {3, 4, nullptr, 0},
    {3, 5, nullptr, 0},
    {4, 1, "Make_Pair", 0},
    {4, 2, "Correct_Color", 0},
    {4, 3, "Correct_shape", 0},
    {4, 4, "Make_Pair", 0},
    {4, 5, nullptr, 5},
    {5, 1, "Make_Pair", 0},
    {5, 2, "Correct_Color", 0},
    {5, 3, "Correct_shape", 0},
    {5, 4, "Make_Pair", 0},
    {5, 5, nullptr, 6},
    {6, 1, "Make_Pair", 0},
    {6, 2, nullptr, 7},
    {6, 3, nullptr, 0},
    {6, 4, nullptr, 0},
    {6, 5, nullptr, 0},
    {7, 1, "StartWith_Latter", 0},
    {7, 2, "Correct_shape", 0},
    {7, 3, "Make_Pair", 0},
    {7, 4, "Make_Pair", 0},
    {7, 5, nullptr, 8},
    {8, 1, "Make_Pair", 0},
    {8, 2, "Count_toys", 0},
    {8, 3, "Correct_shape", 0},
    {8, 4, "Correct_shape", 0},
    {8, 5, nullptr, 1},
    // outside the table
    {0, 1, nullptr, 0},
    {9, 1, nullptr, 0},
    {-1, 1, nullptr, 0},
    {1, 0, nullptr, 0},
    {1, 6, nullptr, 0},
    {4, -3, nullptr, 0},
};

TEST_F(LevelTest, EveryPositionOfTheTableMakesItsOneTransition) {
  for (const Expected& e : kTable) {
    SCOPED_TRACE("stage " + std::to_string(e.stage) + " step " + std::to_string(e.step));
    dispatchFrom(e.stage, e.step);
    if (e.game) {
      EXPECT_EQ(sceneName(), e.game);
      EXPECT_EQ(level_stack, e.stage);
      // The step already points at the next cell while the mini-game is open, so reopening Level
      // carries on from there.
      EXPECT_EQ(level_no, e.step + 1);
    } else if (e.nextStage) {
      EXPECT_EQ(sceneName(), "Level");
      EXPECT_EQ(level_stack, e.nextStage);
      EXPECT_EQ(level_no, 1);
      // At the end of a stage Level stays the running scene, and the overlay must be found among
      // its children.
      engine::Node* overlay = loadingLayer();
      ASSERT_NE(overlay, nullptr);
      EXPECT_EQ(overlay->getLocalZOrder(), 100000);
    } else {
      EXPECT_EQ(sceneName(), "Level");
      EXPECT_EQ(level_stack, e.stage);
      EXPECT_EQ(level_no, e.step);
      EXPECT_EQ(loadingLayer(), nullptr);
    }
  }
}

TEST_F(LevelTest, DispatchesAfterOneTenthOfASecondWithoutTransition) {
  level_stack = 1;
  level_no = 1;
  open("Level");
  // Six frames make the 0.1 s, so after five the step must not have moved.
  step(5);
  EXPECT_EQ(level_no, 1);
  step();  // 0.1 s
  EXPECT_EQ(level_no, 2);
  // The dispatch frame only moves the step on; the new scene appears one frame later.
  step();
  EXPECT_EQ(sceneName(), "Count_toys");
  const auto scenes = events("scene");
  ASSERT_FALSE(scenes.empty());
  EXPECT_EQ(scenes.back()["name"], "Count_toys");
  EXPECT_EQ(scenes.back()["transition"], "none");
}

TEST_F(LevelTest, AMiniGameNotBuiltOpensNothingLikeAnEmptyCell) {
  ScopedScene absent("Count_toys", nullptr);
  dispatchFrom(1, 1);
  EXPECT_EQ(sceneName(), "Level");
  EXPECT_EQ(level_no, 1);
}

TEST_F(LevelTest, EndOfStageMovesOnEvenWithoutTheLoadingScreen) {
  ScopedLayer absent("PlayArea_Enter_Loading", nullptr);
  // The last cell of the last stage: the wrap to (1, 1) must not depend on the overlay being made.
  dispatchFrom(8, 5);
  EXPECT_EQ(level_stack, 1);
  EXPECT_EQ(level_no, 1);
  EXPECT_EQ(loadingLayer(), nullptr);
}

TEST_F(LevelTest, SetUpShowsTheHubBackgroundAndReportsAnalytics) {
  level_stack = 2;
  level_no = 4;  // an empty cell: the scene stays
  open("Level", {960, 640});
  auto* level = find<Level>();
  ASSERT_NE(level, nullptr);
  engine::Sprite* bg = level->background();
  ASSERT_NE(bg, nullptr);
  EXPECT_EQ(bg->getTextureName(), "TrainView_Train_view_Bg.jpeg");
  // The middle of the 480 x 320 design, not of the 960 x 640 passed to open().
  EXPECT_EQ(bg->getPosition(), (engine::Vec2{240, 160}));
  EXPECT_FLOAT_EQ(bg->getScaleX(), 480.0f / 1024.0f);
  EXPECT_FLOAT_EQ(bg->getScaleY(), 320.0f / 768.0f);
  EXPECT_EQ(bg->getLocalZOrder(), 0);
  EXPECT_TRUE(director().isInputEnabled());

  // Fatal on a wrong count, because calls()[0] is read next.
  ASSERT_EQ(host_.count("SET_GAME_ANALITICS_DATA"), 1);
  EXPECT_EQ(host_.calls()[0].screen, "Level");
  EXPECT_EQ(host_.calls()[0].event, "init()");
  EXPECT_EQ(host_.calls()[0].value, 1);
}

TEST_F(LevelTest, BackKeyFadesToCharacterSelectEvenOnAnEmptyPosition) {
  // An empty cell keeps Level open, which leaves time to press keys.
  dispatchFrom(3, 4);
  ASSERT_EQ(sceneName(), "Level");
  director().keyReleased(7);  // another key does nothing
  step();
  EXPECT_EQ(sceneName(), "Level");

  back();
  step();
  // The scene event is recorded when the fade begins, so it is checked before the wait that lets
  // the fade finish.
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
