// Train_view: the train hub scene where the child colours four wagons, and
// the embedded train layer that every mini-game shows complete with its toys.
#pragma once

#include <memory>

#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "game/shell/celebration.h"

namespace plumtoddle {

class Train_view : public engine::Layer {
 public:
  static std::unique_ptr<engine::Scene> createScene();
  std::string_view className() const override { return "Train_view"; }
  bool init() override;

  // The moving train: a transparent colour layer of the design size.
  engine::ColorLayer* trainContainer() const { return train_container_; }
  // The toy sprite riding in wagon n (1..4).
  engine::Sprite* wagonToy(int n) const { return wagon_toy_[n]; }

  // (the rest of the class is the hub's own; see train_view.cpp)
 private:
  engine::ColorLayer* train_container_ = nullptr;
  engine::Sprite* wagon_toy_[500] = {};
};

}  // namespace plumtoddle
