// Nothing a child must touch is hidden: in every learning game, at every
// design size, with every item in every slot, the drawn pixels of a
// touchable item (its picture's alpha, as the game lays it out) meet
// neither those of another item nor those of anything else on the screen:
// the train and its rider, the number box, the buttons, the title.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>

#include "engine/draw_list.h"
#include "game/minigames/item_sprites.h"
#include "game/shell/game_state.h"
#include "tests/assets/asset_headers.h"
#include "tests/game/minigame_test_support.h"
#include "tests/support/stage_games.h"

namespace plumtoddle::testing {
namespace {

// A pixel counts as drawn from this alpha on: the faint edge of a soft shadow
// or of anti-aliasing may touch, what a child sees may not.
constexpr int kDrawn = 128;

struct GameCase {
  const char* name;
  const char* game;
  int count;                     // items to shuffle
  std::vector<uint32_t> before;  // draws before the shuffle (mode, target, count)
  int makePairSet = 0;
  std::vector<const char*> items;  // picture name prefixes of what is touched
};

std::vector<GameCase> cases() {
  std::vector<GameCase> out = {
      {"Color", "Correct_Color", 8, {0}, 0, {"Correct_Color_"}},
      // The shapes by number: "Correct_shape_" alone would take the title box for one.
      {"Shape",
       "Correct_shape",
       9,
       {0},
       0,
       {"Correct_shape_1", "Correct_shape_2", "Correct_shape_3", "Correct_shape_4", "Correct_shape_5",
        "Correct_shape_6", "Correct_shape_7", "Correct_shape_8", "Correct_shape_9"}},
      {"Letter", "StartWith_Latter", 3, {0}, 0, {"Start_with_latter_Toy_"}},
      {"Count", "Count_toys", 10, {7}, 0, {"Toy_Count_", "Count_toys_Toy_box"}},
  };
  for (uint32_t mode : {0u, 1u})
    for (uint32_t target = 0; target < 4; ++target)
      out.push_back(
          {mode ? "Bigger" : "Smaller", "Bigger_smaller", 4, {mode, target}, 0, {"Bigger_Toy_", "Smaller_Toy_"}});
  for (int set = 1; set <= 5; ++set) out.push_back({"Pair", "Make_Pair", 4, {}, set, {"Makepair_pattern_"}});
  return out;
}

// A game added to the stage table fails here until it has its cases.
TEST(VisibilityCases, CoverEveryLearningGameOfTheStageTable) {
  const std::vector<GameCase> all = cases();
  for (const std::string& game : stageTableGames())
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const GameCase& c) { return c.game == game; }))
        << "no visibility case for " << game;
}

const asset_test::AlphaMask* alphaOf(const std::string& name) {
  static std::map<std::string, std::unique_ptr<asset_test::AlphaMask>> cache;
  auto it = cache.find(name);
  if (it == cache.end()) {
    auto mask = asset_test::pngAlpha(asset_test::readFile(std::string(PLUMTODDLE_ASSET_DIR) + "/" + name));
    it = cache.emplace(name, mask ? std::make_unique<asset_test::AlphaMask>(std::move(*mask)) : nullptr).first;
  }
  return it->second.get();
}

struct Drawn {
  const engine::DrawQuad* quad;
  const asset_test::AlphaMask* alpha;
  std::string name;
  bool item;
  engine::Rect box;
  engine::AffineTransform toNode;
};

engine::Vec2 mid(const engine::Rect& r) { return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2}; }

bool drawnAt(const Drawn& d, engine::Vec2 scene) {
  const engine::Vec2 p = d.toNode.apply(scene);
  const float w = d.quad->size.width, h = d.quad->size.height;
  if (p.x < 0 || p.y < 0 || p.x >= w || p.y >= h) return false;
  const int x = int(p.x / w * float(d.alpha->width)), y = int((h - p.y) / h * float(d.alpha->height));
  return d.alpha->at(x, y) >= kDrawn;
}

class Visibility : public MiniGameTest {
 protected:
  // Every overlap of an item (a picture whose name starts with one of
  // `items`) with anything else drawn, as "item / other: pixels ...".
  // Pictures named by `apart` may lie over an item (a rider in its cab).
  std::vector<std::string> overlaps(const std::vector<const char*>& items, const std::vector<const char*>& apart = {}) {
    engine::DrawList list;
    director().buildDrawList(scene(), list);
    const engine::Size design = director().getWinSize();
    std::vector<Drawn> drawn;
    for (const engine::DrawQuad& q : list.quads()) {
      if (!q.texture || q.color.a == 0) continue;
      const std::string name = q.texture->name();
      const asset_test::AlphaMask* alpha = alphaOf(name);
      if (!alpha) continue;  // text and embedded pictures: not pictures of the folder
      const engine::Rect box = q.transform.applyToRect({0, 0, q.size.width, q.size.height});
      if (box.size.width >= design.width - 1 && box.size.height >= design.height - 1) continue;  // the background
      bool item = false;
      for (const char* prefix : items) item = item || name.rfind(prefix, 0) == 0;
      bool skipped = false;
      for (const char* prefix : apart) skipped = skipped || name.rfind(prefix, 0) == 0;
      if (!skipped) drawn.push_back({&q, alpha, name, item, box, q.transform.inverse()});
    }
    std::vector<std::string> found;
    for (size_t i = 0; i < drawn.size(); ++i) {
      const Drawn& it = drawn[i];
      if (!it.item) continue;
      for (size_t j = 0; j < drawn.size(); ++j) {
        const Drawn& other = drawn[j];
        if (j == i || (other.item && j < i) || !it.box.intersectsRect(other.box)) continue;
        // A counted toy stands in its own box.
        if (it.name.rfind("Count_toys_Toy_box", 0) == 0 && other.box.containsPoint(mid(it.box))) continue;
        if (other.name.rfind("Count_toys_Toy_box", 0) == 0 && it.box.containsPoint(mid(other.box))) continue;
        int pixels = 0;
        engine::Rect where{1e9f, 1e9f, 0, 0};
        float maxX = -1e9f, maxY = -1e9f;
        const float w = it.quad->size.width, h = it.quad->size.height;
        for (int y = 0; y < it.alpha->height; ++y)
          for (int x = 0; x < it.alpha->width; ++x) {
            if (it.alpha->at(x, y) < kDrawn) continue;
            const engine::Vec2 local{(static_cast<float>(x) + 0.5f) * w / float(it.alpha->width),
                                     h - (static_cast<float>(y) + 0.5f) * h / float(it.alpha->height)};
            const engine::Vec2 p = it.quad->transform.apply(local);
            if (!drawnAt(other, p)) continue;
            ++pixels;
            where.origin = {std::min(where.origin.x, p.x), std::min(where.origin.y, p.y)};
            maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
          }
        if (pixels == 0) continue;
        std::ostringstream line;
        line << it.name << " / " << other.name << ": " << pixels << " pixels in x " << int(where.origin.x) << ".."
             << int(maxX) << ", y " << int(where.origin.y) << ".." << int(maxY);
        found.push_back(line.str());
      }
    }
    return found;
  }
};

class ItemVisibilityTest : public Visibility, public ::testing::WithParamInterface<GameCase> {};

TEST_P(ItemVisibilityTest, NoTouchableItemIsCoveredOrCoversAnother) {
  const GameCase& c = GetParam();
  for (engine::Size screen : {engine::Size{1024, 768}, engine::Size{1136, 640}, engine::Size{960, 640}}) {
    for (int shift = 0; shift < c.count * 3; ++shift) {
      // Every item in every slot, with each of the three characters riding.
      Character_no = 1 + shift / c.count;
      SCOPED_TRACE(::testing::Message() << c.game << " at " << screen.width << "x" << screen.height << ", shift "
                                        << shift % c.count << ", character " << Character_no);
      if (c.makePairSet) pattern_no_makepair = c.makePairSet;
      std::vector<int> order;
      for (int k = 0; k < c.count; ++k) order.push_back((k + shift) % c.count + 1);
      queueRandom(concat(c.before, orderDraws(order)));
      open(c.game, screen);
      step();
      ASSERT_EQ(sceneName(), c.game);
      for (const std::string& o : overlaps(c.items)) ADD_FAILURE() << o;
    }
  }
}

// The character select: the three engines and the home button clear of
// each other (each rider sits in its own engine's cab).
TEST_F(Visibility, CharacterSelectEnginesAndHomeButtonAreClearOfEachOther) {
  for (engine::Size screen : {engine::Size{1024, 768}, engine::Size{1136, 640}, engine::Size{960, 640}}) {
    SCOPED_TRACE(::testing::Message() << screen.width << "x" << screen.height);
    open("Level_Screen", screen);
    step();
    for (const std::string& o : overlaps({"Level_Screen_Engine_", "Setting_Home"}, {"CHARACTER_"})) ADD_FAILURE() << o;
  }
}

INSTANTIATE_TEST_SUITE_P(Games, ItemVisibilityTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<GameCase>& param) {
                           return std::string(param.param.name) + std::to_string(param.index);
                         });

}  // namespace
}  // namespace plumtoddle::testing
