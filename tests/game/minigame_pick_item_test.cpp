// The three pick-the-item games: Correct_Color, Correct_shape and
// Bigger_smaller, each driven through its real scene with exact draws.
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

struct PickGame {
  const char* label;  // test name
  const char* game;   // class
  int count;
  int mode;             // Bigger_smaller's mode draw (0: none)
  const char* picture;  // picture of item i
  bool wobbleB;         // keeps average * 0.95; else back to average
  bool clickOnRight;
  std::vector<DesignSlot> slots;
};

const std::vector<DesignSlot> kColorSlots = {
    {109.663132, 545.734253}, {292.362579, 537.747375}, {479.05545, 533.753967},  {663.751587, 529.760498},
    {878.398499, 531.757263}, {106.668076, 351.054504}, {298.352722, 339.074188}, {482.050537, 346.062714}};
const std::vector<DesignSlot> kShapeSlots = {
    {109.663132, 545.734253}, {292.362579, 537.747375}, {479.05545, 533.753967},
    {663.751587, 529.760498}, {878.398499, 531.757263}, {106.668076, 371.054504},
    {298.352722, 359.074188}, {482.050537, 366.062714}, {678.72699, 360.072571}};
const std::vector<DesignSlot> kRowSlots = {{200, 550}, {400, 550}, {600, 550}, {800, 550}};

const PickGame kGames[] = {
    {"Color", "Correct_Color", 8, 0, "Correct_Color_%d.png", false, false, kColorSlots},
    {"Shape", "Correct_shape", 9, 0, "Correct_shape_%d.png", true, false, kShapeSlots},
    {"Smaller", "Bigger_smaller", 4, 1, "Smaller_Toy_%d.png", false, true, kRowSlots},
    {"Bigger", "Bigger_smaller", 4, 2, "Bigger_Toy_%d.png", false, true, kRowSlots},
};

// A shuffle order that puts item t at a slot depending on t, so that the
// targets between them visit many slots.
std::vector<int> orderFor(int count, int t) {
  std::vector<int> order;
  for (int k = 0; k < count; ++k) order.push_back((k + 2 * t) % count + 1);
  return order;
}

class PickItemTest : public MiniGameTest {
 protected:
  // Opens `g` with target `t` and the shuffle `order`.
  void openPick(const PickGame& g, int t, const std::vector<int>& order, engine::Size screen = {1024, 768}) {
    std::vector<uint32_t> draws;
    if (g.mode) draws.push_back(static_cast<uint32_t>(g.mode - 1));
    draws.push_back(static_cast<uint32_t>(t - 1));
    queueRandom(concat(draws, orderDraws(order)));
    open(g.game, screen);
    step();
  }
  engine::Sprite* item(const PickGame& g, int i) { return sprite(numberedName(g.picture, i)); }
};

// ---- every target: its prompt, its slot, its solution

struct TargetCase {
  int game;
  int target;
};

std::vector<TargetCase> allTargets() {
  std::vector<TargetCase> cases;
  for (int g = 0; g < static_cast<int>(std::size(kGames)); ++g)
    for (int t = 1; t <= kGames[g].count; ++t) cases.push_back({g, t});
  return cases;
}

class PickTargetTest : public PickItemTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(PickTargetTest, ShowsItsPromptAndIsSolvedWhereverTheShufflePutIt) {
  const PickGame& g = kGames[GetParam().game];
  const int t = GetParam().target;
  const auto order = orderFor(g.count, t);
  openPick(g, t, order);
  ASSERT_EQ(sceneName(), g.game);

  ASSERT_NE(title(), nullptr);
  // The question as the translation table writes it in English: by mode for
  // Bigger_smaller, by target for the others.
  const std::string question =
      Translations::current().shown(std::string(g.game) + "_" + std::to_string(g.mode ? g.mode : t), "en");
  ASSERT_FALSE(question.empty());
  EXPECT_EQ(title()->getString(), question);
  for (int k = 0; k < g.count; ++k) {
    engine::Sprite* s = item(g, order[k]);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getPosition(), designPoint(g.slots[k].x, g.slots[k].y)) << "slot " << k;
    EXPECT_EQ(s->getTag(), order[k]);
  }

  const double t0 = now();
  tapOn(item(g, t));
  EXPECT_FALSE(director().isInputEnabled());
  for (int i = 1; i <= g.count; ++i) EXPECT_EQ(item(g, i)->getOpacity(), i == t ? 254 : 150) << "item " << i;
  EXPECT_EQ(effectCount("Tap.mp3"), g.clickOnRight ? 1 : 0);
  EXPECT_EQ(train_toy, 1);
  EXPECT_EQ(wagonPicture(1), numberedName(g.picture, t));
  auto* train = find<Train_view>();
  ASSERT_NE(train, nullptr);
  EXPECT_TRUE(train->wagonToy(1)->isVisible());
  EXPECT_EQ(train->wagonToy(1)->getTextureName(), numberedName(g.picture, t));

  runUntil(t0 + 0.95);
  EXPECT_EQ(sceneName(), g.game);
  runUntil(t0 + 1.0);
  step();
  EXPECT_EQ(sceneName(), "Level");
  EXPECT_TRUE(director().isInputEnabled());
}

INSTANTIATE_TEST_SUITE_P(AllTargets, PickTargetTest, ::testing::ValuesIn(allTargets()),
                         [](const ::testing::TestParamInfo<TargetCase>& param) {
                           return std::string(kGames[param.param.game].label) + "_" +
                                  std::to_string(param.param.target);
                         });

// ---- per game: wobbles, closed items, overlaps

class PickGameTest : public PickItemTest, public ::testing::WithParamInterface<int> {
 protected:
  const PickGame& g() const { return kGames[GetParam()]; }
};

// On a 1136 x 640 screen (design 568 x 320) the window scale and the
// average scale differ, so the scale a wobble leaves is visible.
TEST_P(PickGameTest, WrongItemWobblesAndStaysTouchable) {
  const int target = 2, wrong = 3;
  openPick(g(), target, orderFor(g().count, 1), {1136, 640});
  engine::Sprite* s = item(g(), wrong);
  const engine::Vec2 start = s->getPosition();
  EXPECT_FLOAT_EQ(s->getScaleX(), scaleX());
  EXPECT_NE(scaleX(), averageScale());
  const size_t effectsBefore = effects().size();

  tapOn(s);
  EXPECT_TRUE(director().isInputEnabled());
  EXPECT_EQ(s->getOpacity(), 255);
  ASSERT_EQ(effects().size(), effectsBefore + 1);
  EXPECT_EQ(effects().back(), StuckHelp::kTryAgainSound) << "a wrong touch sounds only the soft try-again";
  wait(0.5);
  EXPECT_NEAR(s->getScaleX(), averageScale() * 0.95f, 1e-4);
  EXPECT_NEAR(s->getScaleY(), averageScale() * 0.95f, 1e-4);
  wait(1.0);
  const float kept = g().wobbleB ? averageScale() * 0.95f : averageScale();
  EXPECT_NEAR(s->getScaleX(), kept, 1e-4);
  EXPECT_NEAR(s->getScaleY(), kept, 1e-4);
  EXPECT_NEAR(s->getPositionX(), start.x, 1e-3);
  EXPECT_NEAR(s->getPositionY(), start.y, 1e-3);
  EXPECT_EQ(s->getNumberOfRunningActions(), 0);

  // Again: the same wobble, no further shrinking, the game goes on.
  tapOn(s);
  wait(1.5);
  EXPECT_NEAR(s->getScaleX(), kept, 1e-4);
  EXPECT_EQ(s->getOpacity(), 255);
  EXPECT_EQ(train_toy, 0);
  EXPECT_EQ(sceneName(), g().game);
}

// With the fourth wagon filled the scene stays 6.0 s, input back after
// 1.0 s; the solved and the closed items no longer react.
TEST_P(PickGameTest, SolvedAndClosedItemsIgnoreTouches) {
  train_toy = 3;
  const int target = 1;
  openPick(g(), target, orderFor(g().count, 4));
  tap(2, 2);      // empty space
  tap(512, 700);  // the title
  for (int i = 1; i <= g().count; ++i) EXPECT_EQ(item(g(), i)->getOpacity(), 255);
  EXPECT_TRUE(events("particles").empty());

  const double t0 = now();
  tapOn(item(g(), target));
  EXPECT_EQ(train_toy, 4);
  runUntil(t0 + 1.0);
  ASSERT_TRUE(director().isInputEnabled());
  const size_t particles = events("particles").size();
  for (int i = 1; i <= g().count; ++i) {
    engine::Sprite* s = item(g(), i);
    const float scale = s->getScaleX();
    tapOn(s);
    step();
    EXPECT_EQ(s->getNumberOfRunningActions(), 0) << "item " << i;
    EXPECT_FLOAT_EQ(s->getScaleX(), scale);
  }
  EXPECT_EQ(events("particles").size(), particles);
  EXPECT_EQ(train_toy, 4);

  runUntil(t0 + 5.95);
  EXPECT_EQ(sceneName(), g().game);
  runUntil(t0 + 6.0);
  step();
  EXPECT_EQ(sceneName(), "Level");
}

// One touch on three stacked items: the lower-numbered wrong one wobbles,
// the target is solved, the higher-numbered one is closed and stays still.
TEST_P(PickGameTest, OverlappingItemsAreHandledInItemOrder) {
  const int lower = 1, target = 2, higher = 4;
  openPick(g(), target, orderFor(g().count, 3));
  const engine::Vec2 spot = item(g(), target)->getPosition();
  item(g(), lower)->setPosition(spot);
  item(g(), higher)->setPosition(spot);

  tap(spot.x, spot.y);
  EXPECT_EQ(item(g(), target)->getOpacity(), 254);
  EXPECT_EQ(item(g(), lower)->getOpacity(), 150);  // closed by the solve, but it did wobble
  EXPECT_GT(item(g(), lower)->getNumberOfRunningActions(), 0);
  EXPECT_EQ(item(g(), higher)->getOpacity(), 150);
  EXPECT_EQ(item(g(), higher)->getNumberOfRunningActions(), 0);
  EXPECT_EQ(train_toy, 1);
  EXPECT_EQ(events("particles").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Games, PickGameTest, ::testing::Range(0, static_cast<int>(std::size(kGames))),
                         [](const ::testing::TestParamInfo<int>& param) { return kGames[param.param].label; });

}  // namespace
}  // namespace plumtoddle::testing
