// Correct_shape: touch the shape that the title names.
#pragma once

#include <memory>
#include <string>

#include "game/minigames/frame.h"

namespace plumtoddle {

class Correct_shape : public PickItemGame {
 public:
  static constexpr int kCount = 9;

  Correct_shape();
  static std::unique_ptr<engine::Scene> createScene();
  std::string_view className() const override { return "Correct_shape"; }
  bool init() override;

  // The title shown when shape `item` (1..9) is the target.
  static const char* prompt(int item);

 protected:
  std::string pictureName(int item) const override;
};

}  // namespace plumtoddle
