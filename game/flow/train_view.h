// Train_view: the train hub scene where the child colours four wagons, and
// the embedded train layer that every mini-game shows complete with its toys.
// Which of the two a new layer becomes is decided by is_trainview_complete
// at set-up: false builds the hub, true the finished train.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "game/parts/celebration.h"
#include "game/shell/scene_names.h"

namespace plumtoddle {

class Train_view : public engine::Layer {
 public:
  static std::unique_ptr<engine::Scene> createScene();
  std::string_view className() const override { return scenes::Train_view; }
  bool init() override;

  // The moving train: a transparent colour layer of the design size.
  engine::ColorLayer* trainContainer() const { return train_container_; }
  // The toy sprite riding in wagon n (1..4).
  engine::Sprite* wagonToy(int n) const { return n >= 1 && n <= 4 ? wagon_toy_[n] : nullptr; }

  // Builds the track and the train container with everything on it.
  void create_train();
  // The animated character riding on the engine.
  void create_character();
  // The rider cheers (a right answer, a coloured wagon).
  void cheerRider();
  engine::Sprite* rider() const { return character_; }

  bool onTouchBegan(const engine::Touch& touch) override;
  void onTouchMoved(const engine::Touch& touch) override;
  void onTouchEnded(const engine::Touch& touch) override;
  void onKeyReleased(int keyCode) override;

  void set_touch_enable();
  // Hands over to a new progression dispatcher scene.
  void GoTo_PlayArea();
  void level_clicked(engine::Node* sender);
  void partice(float unused);

  // Read access for the hub's drag and drop (tests, the automation driver
  // sees the same through the scene description).
  engine::Sprite* paletteWagon(int k) const { return palette_[k]; }
  engine::Sprite* wagon(int i) const { return wagon_[i]; }
  engine::Sprite* dropTarget(int i) const { return drop_target_[i]; }
  engine::Sprite* hitMarker() const { return hit_marker_; }
  engine::Sprite* draggedWagon() const { return dragged_wagon_; }
  engine::Sprite* wagonWindow(int i) const { return window_[i]; }
  int32_t colouredCount() const { return coloured_count_; }

 private:
  static constexpr int kPaletteColours = 12;
  static constexpr int kWagons = 4;

  void createPalette();
  void createWagon(int i);
  void showCompleteTrain();
  void colourWagon(int i);

  engine::Sprite* background_ = nullptr;
  engine::Sprite* palette_[100] = {};
  engine::Sprite* track_ = nullptr;
  engine::Sprite* hit_marker_ = nullptr;
  engine::Sprite* dragged_wagon_ = nullptr;
  bool dragging_ = false;
  int32_t chosen_colour_ = 0;
  engine::MenuItemImage* level_item_ = nullptr;
  engine::Menu* level_menu_ = nullptr;
  engine::ColorLayer* train_container_ = nullptr;
  engine::Sprite* engine_ = nullptr;
  engine::Sprite* engine_wheel_ = nullptr;
  engine::Sprite* joint_[500] = {};
  engine::Sprite* wagon_[500] = {};
  engine::Sprite* drop_target_[500] = {};
  engine::Sprite* small_wheel_[500] = {};
  engine::Sprite* wagon_toy_[500] = {};
  engine::Sprite* window_[500] = {};
  engine::Sprite* character_ = nullptr;
  bool uncoloured_[500] = {};
  int32_t coloured_count_ = 0;
  Celebration celebration_;
};

}  // namespace plumtoddle
