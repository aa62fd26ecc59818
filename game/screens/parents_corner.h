// The parents' corner, opened from the settings panel past the parental
// gate: the sound and the language, the analytics switch and what it
// records, clearing the board (asked again first), the version and the
// licences of the fonts and voices. A panel over the title screen.
#pragma once

#include <functional>
#include <string>

#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "game/parts/grownup_overlay.h"

namespace plumtoddle {

class ParentsCorner : public engine::Layer {
 public:
  static constexpr const char* kLayerClass = "Parents_corner";
  static constexpr const char* kButton = "Parents_Button.png";

  // What the corner asks of the screen that opened it.
  struct Actions {
    std::function<void()> switchSound;     // the settings panel's own sound switch
    std::function<void()> chooseLanguage;  // the language popup (the corner closes first)
  };

  std::string_view className() const override { return kLayerClass; }
  // Over the running scene; nullptr when no scene runs.
  static ParentsCorner* open(Actions actions);

  bool onTouchBegan(const engine::Touch& touch) override;

  engine::MenuItemImage* soundButton() const { return sound_; }
  engine::MenuItemImage* languageButton() const { return language_; }
  engine::MenuItemImage* analyticsButton() const { return analytics_; }
  engine::MenuItemImage* clearButton() const { return clear_; }
  engine::MenuItemImage* yesButton() const { return yes_; }
  engine::MenuItemImage* noButton() const { return no_; }
  engine::MenuItemImage* closeButton() const { return close_; }
  bool isAsking() const;

 private:
  void build();
  engine::MenuItemImage* addButton(engine::Menu& menu, const std::string& picture, double x, double y,
                                   std::function<void()> onClick);
  engine::Label* addButtonText(engine::MenuItemImage& item, const std::string& text);
  void ask(bool asking);
  void close();

  Actions actions_;
  engine::Node* rows_ = nullptr;      // the settings, shown unless asking
  engine::Node* question_ = nullptr;  // "take every toy off the board?" and its answers
  engine::Menu* rowsMenu_ = nullptr;
  engine::Menu* questionMenu_ = nullptr;
  engine::MenuItemImage* sound_ = nullptr;
  engine::MenuItemImage* language_ = nullptr;
  engine::MenuItemImage* analytics_ = nullptr;
  engine::Label* analyticsText_ = nullptr;
  engine::MenuItemImage* clear_ = nullptr;
  GrownupText* cleared_ = nullptr;
  engine::MenuItemImage* yes_ = nullptr;
  engine::MenuItemImage* no_ = nullptr;
  engine::MenuItemImage* close_ = nullptr;
};

}  // namespace plumtoddle
