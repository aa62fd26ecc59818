// Count_toys: the toys in their boxes, the counting step with its label and
// voice, and the toy counted last going onto the train.
#include <string>
#include <vector>

#include "engine/director.h"
#include "game/flow/train_view.h"
#include "game/minigames/item_sprites.h"
#include "game/parts/design_units.h"
#include "game/shell/game_state.h"
#include "tests/game/minigame_test_support.h"

namespace plumtoddle::testing {
namespace {

class CountToysTest : public MiniGameTest {
 protected:
  void openWith(int n, const std::vector<int>& order) {
    openGame("Count_toys", concat({static_cast<uint32_t>(n - 3)}, orderDraws(order)));
  }
  engine::Sprite* toy(int i) { return sprite(numberedName("Toy_Count_%d.png", i)); }
  std::vector<engine::Sprite*> boxes() {
    std::vector<engine::Sprite*> out;
    for (engine::Node* c : gameLayer()->getChildren())
      if (auto* s = dynamic_cast<engine::Sprite*>(c); s && s->getTextureName() == "Count_toys_Toy_box.png")
        out.push_back(s);
    return out;
  }
  engine::Label* numberLabel() {
    for (engine::Node* c : gameLayer()->getChildren())
      if (auto* l = dynamic_cast<engine::Label*>(c); l && l != title()) return l;
    return nullptr;
  }
  // The effects and stops recorded since event index `from`.
  std::vector<std::string> soundsSince(size_t from) {
    std::vector<std::string> out;
    const auto all = events();
    for (size_t i = from; i < all.size(); ++i) {
      const std::string type = all[i].value("type", "");
      if (type == "effects_stopped") out.push_back("stop");
      if (type == "effect") out.push_back(all[i].value("file", ""));
    }
    return out;
  }
};

DesignSlot slot(int j) { return {100.0 + 200.0 * (j % 5), j < 5 ? 558.0 : 408.0}; }

TEST_F(CountToysTest, ToysFillTheSlotsAndAreCountedAloudOneByOne) {
  struct Case {
    int n;
    std::vector<int> order;    // shuffle: toy at slot j
    std::vector<int> touches;  // the order in which the child counts
  };
  const Case cases[] = {
      {3, {2, 3, 1}, {3, 1, 2}},
      {10, {7, 2, 10, 4, 1, 9, 3, 8, 6, 5}, {10, 1, 2, 3, 4, 5, 6, 8, 9, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    train_toy = 0;
    openWith(c.n, c.order);
    ASSERT_EQ(sceneName(), "Count_toys");
    EXPECT_EQ(title()->getString(), "Count The Toys");
    ASSERT_EQ(boxes().size(), static_cast<size_t>(c.n));
    for (int j = 0; j < c.n; ++j) {
      engine::Sprite* t = toy(c.order[j]);
      EXPECT_EQ(t->getPosition(), designPoint(slot(j).x, slot(j).y)) << "slot " << j;
      EXPECT_EQ(t->getLocalZOrder(), 500);
      EXPECT_EQ(t->getTag(), c.order[j]);
    }
    for (engine::Sprite* b : boxes()) EXPECT_EQ(b->getLocalZOrder(), 100);
    engine::Label* number = numberLabel();
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getString(), "0");
    EXPECT_EQ(number->getLocalZOrder(), 500001);
    EXPECT_EQ(sprite("Count_toys_Num_box.png")->getLocalZOrder(), 500001);

    for (size_t k = 0; k < c.touches.size(); ++k) {
      const int counted = static_cast<int>(k) + 1;
      const size_t mark = events().size();
      const double t0 = now();
      tapOn(toy(c.touches[k]));
      EXPECT_EQ(toy(c.touches[k])->getOpacity(), 150);
      EXPECT_EQ(number->getString(), std::to_string(counted));
      // The celebration stops and starts its sounds; then the counting step
      // stops them and speaks the number, which nothing cuts off.
      const auto sounds = soundsSince(mark);
      ASSERT_GE(sounds.size(), 2u);
      EXPECT_EQ(sounds.front(), "stop");
      EXPECT_EQ(sounds[sounds.size() - 2], "stop");
      EXPECT_EQ(sounds.back(), "Count_" + std::to_string(counted) + ".mp3");

      if (counted < c.n) {
        // Input is off while the toy spins: a second toy cannot be counted yet.
        EXPECT_FALSE(director().isInputEnabled());
        tapOn(toy(c.touches[k + 1]));
        EXPECT_EQ(toy(c.touches[k + 1])->getOpacity(), 255);
        runUntil(t0 + 1.0);
        EXPECT_TRUE(director().isInputEnabled());
        EXPECT_EQ(train_toy, 0);
      } else {
        EXPECT_EQ(train_toy, 1);
        EXPECT_EQ(wagonPicture(1), numberedName("Toy_Count_%d.png", c.touches.back()));
        EXPECT_EQ(find<Train_view>()->wagonToy(1)->getTextureName(),
                  numberedName("Toy_Count_%d.png", c.touches.back()));
        runUntil(t0 + 1.0);
        step();
        EXPECT_EQ(sceneName(), "Level");
      }
    }
  }
}

TEST_F(CountToysTest, CountedToysBoxRimsAndEmptySpaceAreNotCounted) {
  openWith(4, {1, 2, 3, 4});
  tapOn(toy(2));
  wait(1.1);
  const size_t particles = events("particles").size();

  tapOn(toy(2));  // already counted
  tap(512, 150);  // empty space below the boxes
  // The rim of a box, outside its toy (when the box is the larger picture).
  engine::Sprite* box = nullptr;
  for (engine::Sprite* b : boxes())
    if (b->getPosition() == toy(3)->getPosition()) box = b;
  ASSERT_NE(box, nullptr);
  const engine::Rect outer = box->getBoundingBox(), inner = toy(3)->getBoundingBox();
  if (outer.minY() < inner.minY()) tap(box->getPositionX(), (outer.minY() + inner.minY()) / 2);

  step();
  EXPECT_EQ(events("particles").size(), particles);
  EXPECT_EQ(numberLabel()->getString(), "1");
  EXPECT_EQ(toy(3)->getOpacity(), 255);
}

TEST_F(CountToysTest, WithSoundOffTheLabelStillCountsAndNoVoicePlays) {
  store().setBool("is_music_on", false);
  openWith(3, {1, 2, 3});
  for (int i : {3, 2, 1}) {
    tapOn(toy(i));
    EXPECT_EQ(numberLabel()->getString(), std::to_string(4 - i));
    wait(1.05);
  }
  EXPECT_EQ(effects(), std::vector<std::string>{});
  EXPECT_EQ(events("particles").size(), 3u);
  EXPECT_EQ(wagonPicture(1), "Toy_Count_1.png");
  EXPECT_EQ(scenesStarted("Level"), 1);
}

}  // namespace
}  // namespace plumtoddle::testing
