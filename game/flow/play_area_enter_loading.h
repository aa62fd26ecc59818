// PlayArea_Enter_Loading: the loading screen at the end of every stage. The
// dispatcher lays it over its own scene; it shows the title picture in the
// chosen language and a loading bar that fills in ten seconds, then asks the
// host for a full-screen ad and opens the board.
#pragma once

#include <memory>
#include <string>

#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "game/shell/scene_names.h"

namespace plumtoddle {

class PlayArea_Enter_Loading : public engine::Layer {
 public:
  // The layer after its set-up; the caller adds it where it wants it.
  static std::unique_ptr<PlayArea_Enter_Loading> create();
  std::string_view className() const override { return scenes::PlayArea_Enter_Loading; }
  bool init() override;

  // The progress step, every 0.1 s.
  void LoaindBar_Percentage(float dt);
  // The full-screen background button: does nothing.
  void PlayArea_Enter_Loading_bg(engine::Node* sender);

  // Claims the touch; nothing else happens.
  bool onTouchBegan(const engine::Touch& touch) override;

  engine::LoadingBar* bar() const { return bar_; }
  engine::Label* label() const { return label_; }

 private:
  engine::Layer* container_ = nullptr;
  engine::Sprite* title_ = nullptr;
  engine::Sprite* bar_back_ = nullptr;
  engine::LoadingBar* bar_ = nullptr;
  engine::Label* label_ = nullptr;
  engine::MenuItemImage* background_item_ = nullptr;
  engine::Menu* background_menu_ = nullptr;
};

}  // namespace plumtoddle
