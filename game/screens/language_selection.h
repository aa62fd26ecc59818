// LanguageSelection: the popup over the title screen in which the player
// picks one of eleven languages. A dark full-window button catches every
// touch while it is shown; a choice is stored and rebuilds the title screen.
#pragma once

#include <memory>

#include "engine/geometry.h"
#include "engine/layer.h"
#include "engine/menu.h"
#include "game/parts/language_title.h"
#include "game/shell/scene_names.h"

namespace plumtoddle {

class LanguageSelection : public engine::Layer {
 public:
  static constexpr int kLanguages = kTitleLanguages;
  static constexpr int kCloseTag = 420;
  static constexpr int kBackgroundTag = 1000;

  // A new popup, set up; nullptr when the layer set-up fails.
  static std::unique_ptr<LanguageSelection> create();
  std::string_view className() const override { return scenes::LanguageSelection; }
  bool init() override;

  // The one handler of every button of the popup; the sender's tag picks the action.
  void Button_TouchMethod(engine::Node* sender);

  engine::MenuItemImage* backgroundButton() const { return background_; }
  engine::MenuItemImage* closeButton() const { return close_; }
  // Language button with tag i = 0..10 (language number i + 1).
  engine::MenuItemImage* languageButton(int i) const { return languages_[i]; }
  engine::Menu* languageMenu(int i) const { return language_menus_[i]; }

  // Where the close button sends the popup: far outside any window.
  static constexpr engine::Vec2 kAwayPosition{564654592.0f, 56456456.0f};

 private:
  std::unique_ptr<engine::MenuItemImage> makeButton(const std::string& picture, int tag);

  engine::Size win_size_;
  float scale_x_ = 0, scale_y_ = 0;
  engine::MenuItemImage* background_ = nullptr;
  engine::Menu* background_menu_ = nullptr;
  engine::MenuItemImage* close_ = nullptr;
  engine::Menu* close_menu_ = nullptr;
  engine::MenuItemImage* languages_[kLanguages] = {};
  engine::Menu* language_menus_[kLanguages] = {};
};

}  // namespace plumtoddle
