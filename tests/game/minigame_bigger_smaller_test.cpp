// What Bigger_smaller adds to the pick-the-item game: the odd-sized target,
// its mode, the click on a right touch and the finished train it shows.
#include <algorithm>

#include "engine/director.h"
#include "engine/event_recorder.h"
#include "game/flow/train_view.h"
#include "game/minigames/item_sprites.h"
#include "game/parts/design_units.h"
#include "game/shell/game_state.h"
#include "tests/game/minigame_test_support.h"

namespace plumtoddle::testing {
namespace {

// Opens the game with queued random draws, so that a test decides the mode, the target and the
// row.
class BiggerSmallerTest : public MiniGameTest {
 protected:
  // mode 1 smaller, 2 bigger; toys in number order on the row.
  void openMode(int mode, int target) {
    // The draws count from 0: mode 2 with target 4 queues 1 and 3, followed by the draws for the
    // order of the row.
    openGame("Bigger_smaller",
             concat({static_cast<uint32_t>(mode - 1), static_cast<uint32_t>(target - 1)}, orderDraws({1, 2, 3, 4})));
  }
  engine::Sprite* toy(int mode, int i) {
    return sprite(numberedName(mode == 1 ? "Smaller_Toy_%d.png" : "Bigger_Toy_%d.png", i));
  }
};

TEST_F(BiggerSmallerTest, TargetBoxIsScaledAndTheHitTestUsesIt) {
  struct Case {
    int mode;
    float factor;
  };
  for (const Case c : {Case{1, 0.5f}, Case{2, 1.5f}}) {
    SCOPED_TRACE(c.mode);
    // The counter is game-wide and outlives a scene, so each case sets it to zero for the check at
    // its end.
    train_toy = 0;
    const int target = 3;
    openMode(c.mode, target);
    for (int i = 1; i <= 4; ++i) {
      engine::Sprite* s = toy(c.mode, i);
      // Toys other than the target must keep their full picture size.
      const float f = i == target ? c.factor : 1.0f;
      EXPECT_FLOAT_EQ(s->getBoundingBox().size.width, s->getContentSize().width * f);
      EXPECT_FLOAT_EQ(s->getBoundingBox().size.height, s->getContentSize().height * f);
    }

    // A point between the unscaled and the scaled half width of the target.
    engine::Sprite* t = toy(c.mode, target);
    // For a target 100 wide, half is 50. Smaller scales that to 25 and the touch lands 37.5 from
    // the centre, outside; bigger scales it to 75 and the touch lands at 62.5, inside. A hit test
    // on the unscaled size would get both cases wrong.
    const float unscaledHalf = t->getContentSize().width / 2, scaledHalf = unscaledHalf * c.factor;
    const float x = t->getPositionX() + (unscaledHalf + scaledHalf) / 2;
    const float y = t->getPositionY();
    tap(x, y);
    // Bigger: the point is on the target; smaller: it is beside it.
    EXPECT_EQ(t->getOpacity(), c.mode == 2 ? 254 : 255);
    EXPECT_EQ(train_toy, c.mode == 2 ? 1 : 0);
  }
}

TEST_F(BiggerSmallerTest, RightTouchClicksAfterInputIsOffAndTheToyScalesToTheCommonSize) {
  openMode(2, 4);
  // Drops what opening the game recorded, so the first match found below belongs to this touch.
  director().events().clear();
  engine::Sprite* t = toy(2, 4);
  tapOn(t);

  const auto all = events();
  // Gives the position of the first matching event, or the size of the list when there is none.
  auto indexOf = [&](const std::string& type, const char* field, const nlohmann::json& value) {
    return std::find_if(all.begin(), all.end(),
                        [&](const nlohmann::json& e) {
                          // The contains() check must come before e[field], because reading a
                          // missing key of a const json object is undefined.
                          return e.value("type", "") == type && e.contains(field) && e[field] == value;
                        }) -
           all.begin();
  };
  const auto glitter = indexOf("effect", "file", "spa_glitter.mp3");
  const auto inputOff = indexOf("input", "enabled", false);
  const auto click = indexOf("effect", "file", "Tap.mp3");
  // Finding the click is enough: the two comparisons after it then prove that the other events
  // were found too.
  ASSERT_LT(click, static_cast<long>(all.size()));
  EXPECT_LT(glitter, inputOff);
  EXPECT_LT(inputOff, click);
  EXPECT_EQ(effectCount("Tap.mp3"), 1);

  wait(0.5);
  // The target's own factor of 1.5 must be gone by now on both axes.
  EXPECT_NEAR(t->getScaleX(), averageScale() * 0.8f, 1e-4);
  EXPECT_NEAR(t->getScaleY(), averageScale() * 0.8f, 1e-4);
  EXPECT_EQ(wagonPicture(1), "Bigger_Toy_4.png");
}

TEST_F(BiggerSmallerTest, SilentWithSoundOffButStillCelebrated) {
  // Set before the game opens, and no events are cleared later, so the check for no effects covers
  // the opening as well as the touch.
  store().setBool("is_music_on", false);
  openMode(1, 2);
  tapOn(toy(1, 2));
  EXPECT_TRUE(effects().empty());
  EXPECT_EQ(events("particles").size(), 1u);
  EXPECT_EQ(wagonPicture(1), "Smaller_Toy_2.png");
}

TEST_F(BiggerSmallerTest, ShowsTheFinishedTrain) {
  // Starts as false, so that the true below can come from opening the game alone.
  is_trainview_complete = false;
  openMode(1, 1);
  EXPECT_TRUE(is_trainview_complete);
  auto* train = find<Train_view>();
  ASSERT_NE(train, nullptr);
  // The game-wide pointer must lead to the very view found in the running scene, not to one from
  // an earlier game.
  EXPECT_EQ(train_biggerSmaller, train);
  EXPECT_EQ(train->trainContainer()->getPosition(), engine::Vec2(0, 0));
}

}  // namespace
}  // namespace plumtoddle::testing
