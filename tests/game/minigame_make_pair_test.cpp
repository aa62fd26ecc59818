// Make_Pair: the picture sets in turn, dragging and the drop probe, and the
// toys it gives: one per game, or one per pair in stages 2, 3 and 6.
#include <functional>
#include <string>
#include <vector>

#include "engine/director.h"
#include "game/flow/train_view.h"
#include "game/minigames/item_sprites.h"
#include "game/parts/design_units.h"
#include "game/shell/application.h"
#include "game/shell/game_state.h"
#include "tests/game/minigame_test_support.h"

namespace plumtoddle::testing {
namespace {

constexpr double kFirstX = 150.502182;

class MakePairTest : public MiniGameTest {
 protected:
  void openWith(const std::vector<int>& blankOrder) { openGame("Make_Pair", orderDraws(blankOrder)); }
  std::string piecePicture(int i) { return numberedName("Makepair_pattern_%d_Color_%d.png", pattern_no_makepair, i); }
  engine::Sprite* piece(int i) { return sprite(piecePicture(i)); }
  engine::Sprite* blank(int i) {
    return sprite(numberedName("Makepair_pattern_%d_Blank_%d.png", pattern_no_makepair, i));
  }
  engine::Sprite* probe() { return sprite("Setting_Rate-Us.png"); }
  // Drags piece i from its centre to `to` and lets go there.
  void dragPieceTo(int i, engine::Vec2 to) {
    const engine::Vec2 from = centre(piece(i));
    drag(from.x, from.y, to.x, to.y, 0.2);
  }
  void pair(int i) { dragPieceTo(i, centre(blank(i))); }
};

TEST_F(MakePairTest, PictureSetsAreTakenInTurnAndTheSixthGameUsesSetOneAgain) {
  const std::vector<int> order = {3, 1, 4, 2};
  for (int game = 1; game <= 6; ++game) {
    SCOPED_TRACE(game);
    openWith(order);
    const int expectedSet = game == 6 ? 1 : game;
    EXPECT_EQ(pattern_no_makepair, expectedSet);
    EXPECT_EQ(title()->getString(), "Make Pair");
    for (int j = 0; j < 4; ++j) {
      const int i = order[j];
      engine::Sprite* b = blank(i);
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(b->getTextureName(), numberedName("Makepair_pattern_%d_Blank_%d.png", expectedSet, i));
      EXPECT_NEAR(b->getPositionX(), designPoint(kFirstX + 220 * j, 564).x, 1e-3);
      EXPECT_FLOAT_EQ(b->getPositionY(), designPoint(0, 564).y);
      EXPECT_EQ(b->getTag(), i);
      EXPECT_EQ(b->getLocalZOrder(), 100);
    }
    for (int i = 1; i <= 4; ++i) {
      EXPECT_NEAR(piece(i)->getPositionX(), designPoint(kFirstX + 220 * (i - 1), 400).x, 1e-3);
      EXPECT_EQ(piece(i)->getLocalZOrder(), 500);
    }
  }
}

TEST_F(MakePairTest, WrongDropPutsThePieceBackAtOnceAndTheGameGoesOn) {
  openWith({1, 2, 3, 4});
  const engine::Vec2 home = piece(1)->getPosition();
  const size_t clicks = static_cast<size_t>(effectCount("Tap.mp3"));

  dragPieceTo(1, centre(blank(2)));  // another number's blank
  EXPECT_EQ(piece(1)->getPosition(), home);
  EXPECT_EQ(static_cast<size_t>(effectCount("Tap.mp3")), clicks + 1) << "picking up clicks";
  dragPieceTo(1, {512, 150});  // nowhere
  EXPECT_EQ(piece(1)->getPosition(), home);
  EXPECT_TRUE(events("particles").empty());
  EXPECT_TRUE(director().isInputEnabled());

  // A touch away from every piece drags nothing.
  down(1000, 100);
  step();
  move(600, 300);
  step();
  up(600, 300);
  for (int i = 1; i <= 4; ++i) EXPECT_NEAR(piece(i)->getPositionY(), designPoint(0, 400).y, 1e-3);

  pair(1);
  EXPECT_EQ(events("particles").size(), 1u);
}

// One piece is held at a time: a second finger picks nothing up and moves
// nothing, and a held piece whose touch is lost goes home.
TEST_F(MakePairTest, ASecondFingerIsIgnoredAndALostTouchSendsThePieceHome) {
  openWith({1, 2, 3, 4});
  const engine::Vec2 home1 = piece(1)->getPosition(), home2 = piece(2)->getPosition();
  const engine::Vec2 p1 = centre(piece(1)), p2 = centre(piece(2));
  auto& d = director();
  d.touchBegan(0, p1);
  d.touchMoved(0, {p1.x + 60, p1.y - 150});
  d.touchBegan(1, p2);  // the second finger
  d.touchMoved(1, {300, 600});
  d.touchEnded(1, {300, 600});
  EXPECT_EQ(piece(2)->getPosition(), home2);
  EXPECT_EQ(piece(1)->getPosition(), (engine::Vec2{p1.x + 60, p1.y - 150}));
  d.touchEnded(0, {p1.x + 60, p1.y - 150});  // a drop that misses
  EXPECT_EQ(piece(1)->getPosition(), home1);

  struct Case {
    const char* what;
    std::function<void()> loseTouch;
  };
  const Case cases[] = {
      {"input switched off, the end lost",
       [&] {
         d.setInputEnabled(false);
         d.touchEnded(0, {500, 600});
         d.setInputEnabled(true);
       }},
      {"the app goes to the background",
       [&] {
         Application& app = Application::create();
         app.applicationDidEnterBackground();
         app.applicationWillEnterForeground();
       }},
  };
  int k = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const engine::Vec2 home = piece(k)->getPosition();
    d.touchBegan(0, centre(piece(k)));
    d.touchMoved(0, {500, 600});
    c.loseTouch();
    EXPECT_EQ(piece(k)->getPosition(), home);
    // The next touch picks up as usual.
    pair(k);
    EXPECT_EQ(events("particles").size(), static_cast<size_t>(k));
    wait(2.0);
    ++k;
  }
}

// The probe around the finger sets the tolerance: a drop whose probe still
// overlaps the right blank is accepted although the finger is outside it.
TEST_F(MakePairTest, DropIsAcceptedAsSoonAsTheProbeOverlapsTheRightBlank) {
  openWith({2, 1, 4, 3});
  const float probeHalf = probe()->getBoundingBox().size.width / 2;
  ASSERT_GT(probeHalf, 2.0f);
  const engine::Rect target = blank(3)->getBoundingBox();
  const float y = target.origin.y + target.size.height / 2;

  dragPieceTo(3, {target.maxX() + probeHalf + 1, y});  // just out of reach
  EXPECT_TRUE(events("particles").empty());
  EXPECT_FALSE(target.containsPoint(piece(3)->getPosition()));

  const engine::Vec2 finger{target.maxX() + probeHalf - 1, y};
  dragPieceTo(3, finger);
  EXPECT_FALSE(target.containsPoint(finger));
  ASSERT_EQ(events("particles").size(), 1u);
  EXPECT_FLOAT_EQ(events("particles")[0].value("x", 0.0f), blank(3)->getPositionX());
}

TEST_F(MakePairTest, RightDropSnapsBothAwayWithInputOffForOnePointEightSeconds) {
  openWith({4, 3, 2, 1});
  const engine::Vec2 spot = blank(2)->getPosition();
  pair(2);
  const double t0 = now();
  EXPECT_FALSE(director().isInputEnabled());

  // A touch now is not delivered: piece 1 stays home.
  const engine::Vec2 home1 = piece(1)->getPosition();
  dragPieceTo(1, centre(blank(1)));
  EXPECT_EQ(piece(1)->getPosition(), home1);

  runUntil(t0 + 0.5);
  EXPECT_NEAR(piece(2)->getPositionX(), spot.x, 1e-3);
  runUntil(t0 + 1.75);
  EXPECT_FALSE(director().isInputEnabled());
  runUntil(t0 + 1.8);
  EXPECT_TRUE(director().isInputEnabled());
  EXPECT_FLOAT_EQ(piece(2)->getScaleX(), 0.0f);
  EXPECT_FLOAT_EQ(blank(2)->getScaleX(), 0.0f);
  EXPECT_EQ(train_toy, 0) << "stage 1 gives its toy only at the fourth pair";

  // The vanished piece cannot be picked up again, not even by a touch
  // exactly on the point its box has shrunk to.
  const engine::Vec2 gone = piece(2)->getPosition();
  ASSERT_TRUE(piece(2)->getBoundingBox().containsPoint(gone));
  tap(gone.x, gone.y);
  EXPECT_EQ(events("particles").size(), 1u);
  pair(1);
  EXPECT_EQ(events("particles").size(), 2u);
}

struct RewardCase {
  int stage;
  int startToy;
  std::vector<int> toyAfterPair;    // train_toy after pairs 1..4
  std::vector<std::string> wagons;  // stored pictures of wagons 1..4 at the end ("" unset), by piece
  double handOver;                  // seconds after the fourth drop
};

class MakePairRewardTest : public MakePairTest, public ::testing::WithParamInterface<RewardCase> {};

// The pairs are made in piece order 1..4; every pair waits for input.
TEST_P(MakePairRewardTest, ToysGoOntoTheTrainAsTheStageSays) {
  const RewardCase& c = GetParam();
  level_stack = c.stage;
  train_toy = c.startToy;
  openWith({2, 4, 1, 3});
  double lastDrop = 0;
  for (int i = 1; i <= 4; ++i) {
    pair(i);
    lastDrop = now();
    EXPECT_EQ(train_toy, c.toyAfterPair[i - 1]) << "pair " << i;
    if (i < 4) runUntil(lastDrop + 1.8);
  }
  for (int n = 1; n <= 4; ++n)
    EXPECT_EQ(wagonPicture(n), c.wagons[n - 1].empty() ? "" : piecePicture(c.wagons[n - 1][0] - '0')) << "wagon " << n;
  runUntil(lastDrop + c.handOver - 0.05);
  EXPECT_EQ(sceneName(), "Make_Pair");
  runUntil(lastDrop + c.handOver);
  step();
  EXPECT_EQ(sceneName(), "Level");
}

INSTANTIATE_TEST_SUITE_P(Stages, MakePairRewardTest,
                         ::testing::Values(
                             // One toy per game: the fourth piece.
                             RewardCase{1, 0, {0, 0, 0, 1}, {"4", "", "", ""}, 1.0},
                             RewardCase{4, 3, {3, 3, 3, 4}, {"", "", "", "4"}, 6.0},
                             // One per pair; the fourth pair fills wagon 4, starts the departure,
                             // and the game's own toy wraps to wagon 1 and hands over after 1.0 s.
                             RewardCase{2, 0, {1, 2, 3, 1}, {"4", "2", "3", "4"}, 1.0},
                             // From 2 the train is full at the second pair and leaves; the last
                             // two pairs ride on the departing train, and the game's own toy
                             // hands over after 1.0 s, before the departure would.
                             RewardCase{6, 2, {3, 4, 1, 3}, {"3", "4", "4", "2"}, 1.0}),
                         [](const ::testing::TestParamInfo<RewardCase>& param) {
                           return "Stage" + std::to_string(param.param.stage) + "From" +
                                  std::to_string(param.param.startToy);
                         });

// In stage 3 from train_toy 2 the second pair fills the train: it leaves and
// the scene hands over 6.0 s later although two pairs remain.
TEST_F(MakePairTest, TrainFilledByAnEarlyPairLeavesWithPairsRemaining) {
  level_stack = 3;
  train_toy = 2;
  openWith({1, 2, 3, 4});
  pair(1);
  runUntil(now() + 1.8);
  pair(2);
  const double t0 = now();
  EXPECT_EQ(train_toy, 4);
  EXPECT_EQ(wagonPicture(3), piecePicture(1));
  EXPECT_EQ(wagonPicture(4), piecePicture(2));
  runUntil(t0 + 1.8);
  pair(3);  // the game goes on meanwhile
  EXPECT_EQ(train_toy, 1);
  runUntil(t0 + 5.95);
  EXPECT_EQ(sceneName(), "Make_Pair");
  runUntil(t0 + 6.0);
  step();
  EXPECT_EQ(sceneName(), "Level");
}

}  // namespace
}  // namespace plumtoddle::testing
