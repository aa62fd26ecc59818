// The exit question in each of the eleven languages, with the real fonts,
// drawn by the real renderer at one and at two pixels per unit: its words
// are the child's language's, and every pixel of their text lies inside the
// panel's face.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/desktop/exit_question.h"
#include "engine/director.h"
#include "engine/layer.h"
#include "engine/sprite.h"
#include "engine/store.h"
#include "game/parts/translations.h"
#include "game/shell/settings_keys.h"
#include "platform/sdl/sdl_renderer.h"
#include "tests/platform/game_at_density.h"
#include "tests/platform/text_ink.h"
#include "tests/support/in_process_game.h"

namespace {

using plumtoddle::testing::InProcessGame;
using plumtoddle::testing::InProcessOptions;

// Looks at the scene's direct children only and returns the first match, or null when no question
// layer is there. The scene itself must not be null.
engine::Node* questionLayer(engine::Node* scene) {
  for (engine::Node* child : scene->getChildren())
    if (child->className() == app::ExitQuestion::kLayerClass) return child;
  return nullptr;
}

// The frame as the screen shows it, read back.
platform::SurfacePtr drawn(platform::SdlRenderer& renderer, engine::RenderTarget* target) {
  // The target has to be set before the frame is drawn and read before it is let go. Clearing it
  // at the end leaves the renderer no pointer to a target that the caller owns and later frees.
  renderer.setFrameTarget(target);
  engine::Director::get().drawFrame(renderer);
  platform::SurfacePtr pixels = renderer.readPixels(target);
  renderer.setFrameTarget(nullptr);
  return pixels;
}

TEST(ExitQuestionText, InEveryLanguageItsWordsAreThatLanguagesAndTheirPixelsStayInsideThePanel) {
  for (int density : {1, 2}) {
    const InProcessOptions o = plumtoddle_test::gameAtDensity(density);
    InProcessGame game(o);
    auto& d = engine::Director::get();
    platform::SdlRenderer* renderer = game.runtime().renderer();
    ASSERT_NE(renderer, nullptr) << "no offscreen renderer";
    // Declared after the game, so it is destroyed first, while the renderer it came from still
    // exists.
    auto target = renderer->createTarget(o.width, o.height);
    ASSERT_NE(target, nullptr);
    d.tick(1.0 / 60.0);
    for (int language = 1; language <= 11; ++language) {
      const std::string code = plumtoddle::languageCode(language);
      SCOPED_TRACE(code + " at " + std::to_string(density) + "x");
      d.store().setInt(plumtoddle::keys::kSetLanguage, language);
      app::ExitQuestion question;
      // The English words passed here are not what the labels are checked for: those come from the
      // translations table for this language. The reply does nothing because the test never
      // answers.
      question.ask("Quit Plumtoddle?", [](bool) {});
      ASSERT_TRUE(question.isOpen());
      engine::Node* layer = questionLayer(d.getRunningScene());
      ASSERT_NE(layer, nullptr);
      engine::Sprite* panel = nullptr;
      std::vector<engine::Label*> labels;
      for (engine::Node* child : layer->getChildren()) {
        // Kept in child order, which the comparison by index below relies on: question, play on,
        // quit.
        if (auto* l = dynamic_cast<engine::Label*>(child)) labels.push_back(l);
        if (auto* s = dynamic_cast<engine::Sprite*>(child); s && s->getTextureName() == app::ExitQuestion::kPanel)
          panel = s;
      }
      ASSERT_NE(panel, nullptr);
      ASSERT_EQ(labels.size(), 3u);
      const auto& table = plumtoddle::Translations::current();
      const std::string words[] = {table.shown("Exit_question", code), table.shown("Exit_play_on", code),
                                   table.shown("Exit_quit", code)};
      for (size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(labels[i]->getString(), words[i]);

      // The text's pixels: what each word adds to the frame drawn without
      // it, found over the whole panel and a margin beyond it.
      const engine::Rect outer = panel->getBoundingBox();
      // The face: the panel less its rim (about a tenth of its width).
      const float rim = outer.size.width * 0.08f;
      // The rim comes off all four sides and is taken from the width alone: a panel 500 wide loses
      // 40 on each side, leaving a face 420 wide and 80 less high.
      const engine::Rect face{outer.origin.x + rim, outer.origin.y + rim, outer.size.width - 2 * rim,
                              outer.size.height - 2 * rim};
      // With all labels hidden first and then shown one at a time, any difference from this frame
      // belongs to a single label. No tick runs between the draws, so game time stands still.
      for (engine::Label* label : labels) label->setVisible(false);
      const platform::SurfacePtr without = drawn(*renderer, target.get());
      ASSERT_TRUE(without);
      for (engine::Label* label : labels) {
        SCOPED_TRACE(label->getString());
        label->setVisible(true);
        const platform::SurfacePtr with = drawn(*renderer, target.get());
        label->setVisible(false);
        ASSERT_TRUE(with);
        const auto* before = static_cast<const Uint8*>(without->pixels);
        const int pitch = without->pitch;
        // The search reaches 60 units past the panel so that text spilling over the edge is found
        // and not cropped away.
        const plumtoddle_test::Ink ink = plumtoddle_test::findInk(
            with.get(), density, outer.minX() - 60, outer.minY() - 60, outer.maxX() + 60, outer.maxY() + 60,
            [&](int px, int py, const Uint8* p) {
              // Rows are stepped by pitch, in bytes, and pixels by 4 bytes: with a pitch of 4096,
              // pixel (10, 2) is at 8192 + 40 = 8232.
              const Uint8* q = before + py * pitch + px * 4;
              // The three differences are summed: 8 + 8 + 8 = 24 is still no ink, 9 + 8 + 8 = 25
              // is. The fourth byte is not compared.
              return std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 24;
            },
            [&](float x, float y) {
              return face.containsPoint({x, y});
            });
        // Frames are saved only when the variable is set, and its value must name an existing
        // folder.
        if (const char* keep = std::getenv("PLUMTODDLE_KEEP_TITLES"))
          SDL_SaveBMP(with.get(),
                      (std::string(keep) + "/exit_" + code + "_" + std::to_string(density) + "x.bmp").c_str());
        // One unit covers density squared pixels, so the floor is 30 at 1x and 120 at 2x. Without
        // it a label that drew nothing would pass the next check with no pixel outside.
        EXPECT_GT(ink.pixels, 30 * density * density) << "drawn";
        EXPECT_EQ(ink.outside, 0) << "text in x " << ink.minX << ".." << ink.maxX << ", y " << ink.minY << ".."
                                  << ink.maxY << "; the face is x " << face.minX() << ".." << face.maxX() << ", y "
                                  << face.minY() << ".." << face.maxY();
      }
      // The question was never answered, so its layer is taken out by hand; one left behind could
      // be found in place of the next language's.
      layer->removeFromParent();
      d.tick(1.0 / 60.0);
    }
  }
}

}  // namespace
