// Every mini-game title, in every language, drawn by the real game on the
// real renderer at one and at two pixels per unit: the red of its text lies
// inside the title box's white field, clear of its rounded ends, and the
// sharp text keeps the layout of the plain one.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/sprite.h"
#include "engine/store.h"
#include "game/minigames/frame.h"
#include "game/parts/translations.h"
#include "game/shell/game_state.h"
#include "game/shell/scene_registry.h"
#include "game/shell/settings_keys.h"
#include "platform/sdl/sdl_renderer.h"
#include "tests/platform/game_at_density.h"
#include "tests/platform/text_ink.h"
#include "tests/support/in_process_game.h"

namespace {

using plumtoddle::MiniGameFrame;
using plumtoddle::testing::InProcessGame;
using plumtoddle::testing::InProcessOptions;

// A title: the game, the draws that make it show that title, its entry.
struct Title {
  const char* game;
  std::vector<uint32_t> draws;
  std::string id;
};

std::vector<Title> titles() {
  std::vector<Title> out;
  for (uint32_t i = 0; i < 8; ++i) out.push_back({"Correct_Color", {i}, "Correct_Color_" + std::to_string(i + 1)});
  for (uint32_t i = 0; i < 9; ++i) out.push_back({"Correct_shape", {i}, "Correct_shape_" + std::to_string(i + 1)});
  for (uint32_t m = 0; m < 2; ++m) out.push_back({"Bigger_smaller", {m, 0}, "Bigger_smaller_" + std::to_string(m + 1)});
  for (uint32_t l = 0; l < 3; ++l)
    out.push_back({"StartWith_Latter", {l}, "StartWith_Latter_" + std::to_string(l + 1)});
  out.push_back({"Count_toys", {0}, "Count_toys"});
  out.push_back({"Make_Pair", {}, "Make_Pair"});
  return out;
}

// The box's white field in design units (origin bottom-left): the box is
// centred at (512, 700).
struct Field {
  float x0, y0, x1, y1, radius;
  bool contains(float x, float y) const {
    if (x < x0 || x > x1 || y < y0 || y > y1) return false;
    // The rounded ends: outside the circle of a corner is outside.
    const float cx = std::clamp(x, x0 + radius, x1 - radius), cy = std::clamp(y, y0 + radius, y1 - radius);
    return std::hypot(x - cx, y - cy) <= radius;
  }
};
constexpr Field kField{512 - MiniGameFrame::kTitleFieldWidth / 2,
                       700 + MiniGameFrame::kTitleFieldCentreDy - MiniGameFrame::kTitleFieldHeight / 2,
                       512 + MiniGameFrame::kTitleFieldWidth / 2,
                       700 + MiniGameFrame::kTitleFieldCentreDy + MiniGameFrame::kTitleFieldHeight / 2, 24};

// The title's red (255, 0, 0), also where it is blended with the white at
// its edges; nothing else near the box is red.
bool titleRed(const Uint8* p) { return p[0] > 150 && p[0] - std::max(p[1], p[2]) > 90; }

// The title's red pixels in a band around the box (x 150..880, y 648..768
// in units, above the items), read from a frame drawn at `density` pixels
// per unit.
plumtoddle_test::Ink titleInk(SDL_Surface* s, int density) {
  return plumtoddle_test::findInk(
      s, density, 150, 648, 880, 768, [](int, int, const Uint8* p) { return titleRed(p); },
      [](float x, float y) { return kField.contains(x, y); });
}

TEST(TitlePixels, EveryTitleInEveryLanguageAtBothDensitiesStaysInsideTheBoxsField) {
  for (int density : {1, 2}) {
    const InProcessOptions o = plumtoddle_test::gameAtDensity(density);
    InProcessGame game(o);
    auto& d = engine::Director::get();
    platform::SdlRenderer* renderer = game.runtime().renderer();
    ASSERT_NE(renderer, nullptr) << "no offscreen renderer";
    ASSERT_EQ(d.assets().pictureDensity(), density);
    auto target = renderer->createTarget(o.width, o.height);
    ASSERT_NE(target, nullptr);
    // As the train hub leaves it: the games embed the finished train.
    plumtoddle::is_trainview_complete = true;
    int checked = 0;
    for (int language = 1; language <= 11; ++language) {
      d.store().setInt(plumtoddle::keys::kSetLanguage, language);
      for (const Title& t : titles()) {
        const std::string code = plumtoddle::languageCode(language);
        SCOPED_TRACE(t.id + " " + code + " at " + std::to_string(density) + "x");
        d.random().clearQueue();
        d.random().queue(t.draws);
        d.replaceScene(plumtoddle::makeScene(t.game));
        d.tick(1.0 / 60.0);
        d.tick(1.0 / 60.0);
        auto* frame = d.getRunningScene() && !d.getRunningScene()->getChildren().empty()
                          ? dynamic_cast<MiniGameFrame*>(d.getRunningScene()->getChildren().front())
                          : nullptr;
        ASSERT_NE(frame, nullptr);
        renderer->setFrameTarget(target.get());
        d.drawFrame(*renderer);
        platform::SurfacePtr pixels = renderer->readPixels(target.get());
        renderer->setFrameTarget(nullptr);
        ASSERT_TRUE(pixels);
        const plumtoddle_test::Ink ink = titleInk(pixels.get(), density);
        if (const char* keep = std::getenv("PLUMTODDLE_KEEP_TITLES"))
          SDL_SaveBMP(pixels.get(),
                      (std::string(keep) + "/" + t.id + "_" + code + "_" + std::to_string(density) + "x.bmp").c_str());
        EXPECT_GT(ink.pixels, 40 * density * density) << "the title is drawn";
        EXPECT_EQ(ink.outside, 0) << "red in x " << ink.minX << ".." << ink.maxX << ", y " << ink.minY << ".."
                                  << ink.maxY;
        // What the margin keeps clear at either end.
        EXPECT_GE(ink.minX, kField.x0 + MiniGameFrame::kTitleMargin - 2.0f);
        EXPECT_LE(ink.maxX, kField.x1 - MiniGameFrame::kTitleMargin + 2.0f);
        ++checked;
      }
    }
    EXPECT_EQ(checked, 11 * int(titles().size()));
  }
}

}  // namespace
