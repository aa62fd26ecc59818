// Level_Screen: the character select screen on which every play begins.
// Three bouncing engines each carry one character; touching an engine
// celebrates, makes its character the one that rides the train and opens
// the train hub. Every visit restarts the progression at stage 1, step 1.
#pragma once

#include <memory>

#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "game/parts/celebration.h"
#include "game/shell/scene_names.h"

namespace plumtoddle {

class Level_Screen : public engine::Layer {
 public:
  static constexpr int kEngines = 3;

  static std::unique_ptr<engine::Scene> createScene();
  std::string_view className() const override { return scenes::Level_Screen; }
  bool init() override;

  void create_character_1(float unused);
  void create_character_2(float unused);
  void create_character_3(float unused);

  // Engine selection; the touch is always claimed.
  bool onTouchBegan(const engine::Touch& touch) override;
  void onTouchMoved(const engine::Touch& touch) override;
  void onTouchEnded(const engine::Touch& touch) override;
  void onKeyReleased(int keyCode) override;
  void home_clicked(engine::Node* sender);
  void partice(float unused);

  // Engine 1..3 and the character riding on it.
  engine::Sprite* engineSprite(int i) const { return engines_[i]; }
  engine::Sprite* character(int i) const { return characters_[i]; }
  engine::MenuItemImage* homeButton() const { return home_; }
  const Celebration& celebration() const { return celebration_; }

 private:
  void createCharacter(int i);

  engine::Sprite* background_ = nullptr;
  engine::Sprite* engines_[kEngines + 1] = {};     // by engine number; entry 0 stays empty
  engine::Sprite* characters_[kEngines + 1] = {};  // by engine number
  engine::MenuItemImage* home_ = nullptr;
  engine::Menu* home_menu_ = nullptr;
  Celebration celebration_;
};

}  // namespace plumtoddle
