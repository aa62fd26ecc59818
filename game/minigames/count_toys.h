// Count_toys: between three and ten toys stand in boxes; the child touches
// each once and hears it counted. The toy counted last rides on the train.
#pragma once

#include <memory>

#include "engine/sprite.h"
#include "game/minigames/frame.h"
#include "game/shell/scene_names.h"

namespace plumtoddle {

class Count_toys : public MiniGameFrame {
 public:
  static constexpr int kMaxToys = 10;

  static std::unique_ptr<engine::Scene> createScene();
  std::string_view className() const override { return scenes::Count_toys; }
  bool init() override;
  // The counting step.
  bool onTouchBegan(const engine::Touch& touch) override;

 private:
  void count(int toy);

  engine::Sprite* boxes_[500] = {};
  engine::Sprite* toys_[500] = {};
  engine::Sprite* numberBox_ = nullptr;
  engine::Label* numberLabel_ = nullptr;
  int32_t counted_ = 0;
  int32_t n_ = 0;
};

}  // namespace plumtoddle
