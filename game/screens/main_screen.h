// Main_Screen: the title screen. The title in the chosen language rocks at
// the top, the toy train drives in with a character on its engine, the play
// button spins, and the settings panel drops open by itself half a second
// after the start. Play opens the character select screen; the back key asks
// the host for its exit dialog.
#pragma once

#include <memory>
#include <string>

#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "game/shell/scene_names.h"

namespace plumtoddle {

class Baby_setting_panel;

// The settings panel of the most recently set-up title screen. Not owned:
// the screen holds the panel as a child (and clears this when it goes).
extern Baby_setting_panel* Mainscreen_setting;

class Main_Screen : public engine::Layer {
 public:
  static std::unique_ptr<engine::Scene> createScene();
  std::string_view className() const override { return scenes::Main_Screen; }
  bool init() override;
  ~Main_Screen() override;

  // Makes the title sprite of the stored language (not placed or added).
  void IS_LANG_CHANGED(float unused);
  void create_train(float unused);
  void create_character(float unused);
  void view_complete_SettingOPEN(float unused);
  void set_touch_enable();
  void set_keypad_enable(float unused);

  // Play button or title; the touch is always claimed.
  bool onTouchBegan(const engine::Touch& touch) override;
  void onTouchMoved(const engine::Touch& touch) override;
  void onTouchEnded(const engine::Touch& touch) override;
  void onKeyReleased(int keyCode) override;
  void onEnterTransitionDidFinish() override;
  void MultiLang_clicked(engine::Node* sender);
  void PrivacyPolicy_clicked(engine::Node* sender);

  engine::Sprite* title() const { return title_; }
  engine::Sprite* playButton() const { return play_button_; }
  engine::MenuItemImage* languageButton() const { return language_button_; }
  engine::MenuItemImage* privacyButton() const { return privacy_button_; }
  Baby_setting_panel* settingPanel() const { return setting_panel_; }
  engine::ColorLayer* trainContainer() const { return train_container_; }
  engine::Sprite* trainEngine() const { return engine_; }
  engine::Sprite* wagon(int k) const { return wagons_[k]; }
  engine::Sprite* character() const { return character_; }

 private:
  engine::MenuItemImage* addSideButton(const char* picture, double y, void (Main_Screen::*handler)(engine::Node*));
  void turnTitle();

  Baby_setting_panel* setting_panel_ = nullptr;
  engine::Sprite* background_ = nullptr;
  std::unique_ptr<engine::Sprite> new_title_;  // made by IS_LANG_CHANGED until set-up adds it
  engine::Sprite* title_ = nullptr;
  engine::Sprite* play_button_ = nullptr;
  engine::MenuItemImage* language_button_ = nullptr;
  engine::MenuItemImage* privacy_button_ = nullptr;

  engine::ColorLayer* train_container_ = nullptr;
  engine::Sprite* track_ = nullptr;
  engine::Sprite* engine_ = nullptr;
  engine::Sprite* engine_wheel_ = nullptr;
  // By wagon number 1..4; entry 0 and the rest stay empty.
  engine::Sprite* joints_[500] = {};
  engine::Sprite* windows_[500] = {};
  engine::Sprite* wagons_[500] = {};
  engine::Sprite* small_wheels_[500] = {};
  engine::Sprite* character_ = nullptr;
};

}  // namespace plumtoddle
