// StartWith_Latter: the asked letter and the right toy agree wherever the
// toy stands; wrong toys wobble sideways and stay touchable.
#include <string>
#include <vector>

#include "engine/director.h"
#include "game/flow/train_view.h"
#include "game/minigames/item_sprites.h"
#include "game/minigames/stuck_help.h"
#include "game/parts/design_units.h"
#include "game/parts/translations.h"
#include "game/shell/game_state.h"
#include "tests/game/minigame_test_support.h"

namespace plumtoddle::testing {
namespace {

class StartWithLatterTest : public MiniGameTest {
 protected:
  void openWith(int letter, const std::vector<int>& order, engine::Size screen = {1024, 768}) {
    // Queued before the scene opens, because the game draws while it sets itself up: first the
    // letter, then the shuffle. openWith(3, {2, 1, 3}) queues 2 for letter 3, then the draws that
    // put toy 2 in the left slot.
    queueRandom(concat({static_cast<uint32_t>(letter - 1)}, orderDraws(order)));
    open("StartWith_Latter", screen);
    step();
  }
  engine::Sprite* toy(int i) { return sprite(numberedName("Start_with_latter_Toy_%d.png", i)); }
};

TEST_F(StartWithLatterTest, TheAskedLetterAndTheRightToyAgreeWhereverItStands) {
  // Between them these orders put each toy in each slot once.
  const std::vector<std::vector<int>> orders = {{1, 2, 3}, {3, 1, 2}, {2, 3, 1}};
  for (int letter = 1; letter <= 3; ++letter) {
    for (const auto& order : orders) {
      SCOPED_TRACE(::testing::Message() << "letter " << letter << " order " << order[0] << order[1] << order[2]);
      // The last round's right answer left this at 1, and the checks below count from 0.
      train_toy = 0;
      openWith(letter, order);
      const std::string question = Translations::current().shown(numberedName("StartWith_Latter_%d", letter), "en");
      // An empty question would also match an empty title.
      ASSERT_FALSE(question.empty());
      EXPECT_EQ(title()->getString(), question);
      for (int j = 0; j < 3; ++j)
        EXPECT_EQ(toy(order[j])->getPosition(), designPoint(300 + 200 * j, 400)) << "slot " << j;

      // Wrong toys go first, since the right one turns input off.
      for (int other = 1; other <= 3; ++other)
        if (other != letter) tapOn(toy(other));
      EXPECT_EQ(train_toy, 0) << "a wrong toy never ends the game";
      tapOn(toy(letter));
      EXPECT_EQ(toy(letter)->getOpacity(), 254);
      EXPECT_FALSE(director().isInputEnabled());
      EXPECT_EQ(train_toy, 1);
      EXPECT_EQ(wagonPicture(1), numberedName("Start_with_latter_Toy_%d.png", letter));
    }
  }
}

// On a 1136 x 640 screen the design unit is not one pixel, so the sideways
// hop of (10, 0) design units shows its scaling.
TEST_F(StartWithLatterTest, WrongToyWobblesSidewaysAndKeepsItsSmallerScale) {
  openWith(1, {1, 2, 3}, {1136, 640});
  engine::Sprite* wrong = toy(2);
  wait(0.5);  // the question has been said
  const engine::Vec2 start = wrong->getPosition();
  // Counted after the wait, so the spoken question is not taken for a sound of the wobble.
  const size_t effectsBefore = effects().size();

  tapOn(wrong);  // one frame of the wobble
  // It shakes its head: tilted both ways, never turned round.
  float least = 0, most = 0;
  // Starts at 1 because the tap has already run a frame. After the loop the toy is at the far end
  // of its hop, upright again.
  for (int frame = 1; frame < 30; ++frame) {
    step();
    least = std::min(least, wrong->getRotation());
    most = std::max(most, wrong->getRotation());
  }
  EXPECT_LT(least, -8.0f);
  EXPECT_GT(most, 8.0f);
  // The larger tilt of the two sides: -10 and 12 would give 12. The limit tells a shake from a
  // full turn.
  EXPECT_LE(std::max(-least, most), 15.0f);
  EXPECT_NEAR(wrong->getRotation(), 0.0f, 1e-3);
  EXPECT_NEAR(wrong->getPositionX(), start.x + designPoint(10, 0).x, 1e-3);
  EXPECT_NEAR(wrong->getPositionY(), start.y, 1e-3);
  EXPECT_NEAR(wrong->getScaleX(), averageScale() * 0.8f, 1e-4);
  wait(0.5);
  EXPECT_NEAR(wrong->getPositionX(), start.x, 1e-3);
  EXPECT_NEAR(wrong->getPositionY(), start.y, 1e-3);
  EXPECT_NEAR(wrong->getScaleX(), averageScale() * 0.8f, 1e-4);
  EXPECT_NEAR(wrong->getScaleY(), averageScale() * 0.8f, 1e-4);
  EXPECT_EQ(wrong->getOpacity(), 255);
  EXPECT_TRUE(director().isInputEnabled());
  EXPECT_EQ(effects().size(), effectsBefore + 1);
  EXPECT_EQ(effects().back(), StuckHelp::kTryAgainSound) << "only the help's soft sound";

  // Two quick touches: two wobbles at once, the toy still open.
  tapOn(wrong);
  tapOn(wrong);
  // The second touch adds its own wobble and does not replace the first.
  EXPECT_EQ(wrong->getNumberOfRunningActions(), 2);
  EXPECT_EQ(wrong->getOpacity(), 255);
}

TEST_F(StartWithLatterTest, WhenTheTrainLeavesTheRightToyIsClosedAndWrongOnesStillWobble) {
  // With three toys aboard, the right answer brings the fourth and sends the train off.
  train_toy = 3;
  openWith(3, {2, 1, 3});
  const double t0 = now();
  tapOn(toy(3));
  EXPECT_EQ(train_toy, 4);
  runUntil(t0 + 1.0);
  // Input is back well before the scene changes, so the answered toy can be touched again and has
  // to ignore it.
  ASSERT_TRUE(director().isInputEnabled());

  tapOn(toy(3));
  EXPECT_EQ(toy(3)->getNumberOfRunningActions(), 0);
  tapOn(toy(1));
  EXPECT_GT(toy(1)->getNumberOfRunningActions(), 0);
  // Still the one burst from the right answer; neither later touch added another.
  EXPECT_EQ(events("particles").size(), 1u);

  // Just short of six seconds the game is still up, with the train already far off to the left.
  runUntil(t0 + 5.95);
  EXPECT_EQ(sceneName(), "StartWith_Latter");
  EXPECT_LT(find<Train_view>()->trainContainer()->getPositionX(), -1000.0f);
  runUntil(t0 + 6.0);
  // A scene change takes effect one frame after it is asked for.
  step();
  EXPECT_EQ(sceneName(), "Level");
}

}  // namespace
}  // namespace plumtoddle::testing
