// The exit question in each of the eleven languages, with the real fonts:
// its words are the child's language's, and each of them stands inside the
// panel's face.
#include <gtest/gtest.h>

#include <string>

#include "app/desktop/exit_question.h"
#include "engine/director.h"
#include "engine/layer.h"
#include "engine/sprite.h"
#include "engine/store.h"
#include "game/parts/translations.h"
#include "game/shell/settings_keys.h"
#include "tests/platform/game_at_density.h"
#include "tests/support/in_process_game.h"

namespace {

using plumtoddle::testing::InProcessGame;
using plumtoddle::testing::InProcessOptions;

engine::Node* questionLayer(engine::Node* scene) {
  for (engine::Node* child : scene->getChildren())
    if (child->className() == app::ExitQuestion::kLayerClass) return child;
  return nullptr;
}

TEST(ExitQuestionText, InEveryLanguageItsWordsAreThatLanguagesAndFitThePanel) {
  for (int density : {1, 2}) {
    const InProcessOptions o = plumtoddle_test::gameAtDensity(density);
    InProcessGame game(o);
    auto& d = engine::Director::get();
    d.tick(1.0 / 60.0);
    for (int language = 1; language <= 11; ++language) {
      const std::string code = plumtoddle::languageCode(language);
      SCOPED_TRACE(code + " at " + std::to_string(density) + "x");
      d.store().setInt(plumtoddle::keys::kSetLanguage, language);
      app::ExitQuestion question;
      question.ask("Quit Plumtoddle?", [](bool) {});
      ASSERT_TRUE(question.isOpen());
      engine::Node* layer = questionLayer(d.getRunningScene());
      ASSERT_NE(layer, nullptr);
      engine::Sprite* panel = nullptr;
      std::vector<engine::Label*> labels;
      for (engine::Node* child : layer->getChildren()) {
        if (auto* l = dynamic_cast<engine::Label*>(child)) labels.push_back(l);
        if (auto* s = dynamic_cast<engine::Sprite*>(child); s && s->getTextureName() == app::ExitQuestion::kPanel)
          panel = s;
      }
      ASSERT_NE(panel, nullptr);
      ASSERT_EQ(labels.size(), 3u);
      const auto& table = plumtoddle::Translations::current();
      const std::string words[] = {table.shown("Exit_question", code), table.shown("Exit_play_on", code),
                                   table.shown("Exit_quit", code)};
      // The face: the panel less its rim (about a tenth of its width).
      engine::Rect face = panel->getBoundingBox();
      const float rim = face.size.width * 0.08f;
      face = {face.origin.x + rim, face.origin.y + rim, face.size.width - 2 * rim, face.size.height - 2 * rim};
      for (size_t i = 0; i < labels.size(); ++i) {
        SCOPED_TRACE(labels[i]->getString());
        EXPECT_EQ(labels[i]->getString(), words[i]);
        const engine::Rect box = labels[i]->getBoundingBox();
        EXPECT_GT(box.size.width, 10.0f) << "drawn";
        EXPECT_GE(box.minX(), face.minX());
        EXPECT_LE(box.maxX(), face.maxX());
        EXPECT_GE(box.minY(), face.minY());
        EXPECT_LE(box.maxY(), face.maxY());
      }
      layer->removeFromParent();
      d.tick(1.0 / 60.0);
    }
  }
}

}  // namespace
