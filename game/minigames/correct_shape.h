// Correct_shape: touch the shape that the title names.
#pragma once

#include <memory>

#include "game/minigames/pick_item_game.h"

namespace plumtoddle {

class Correct_shape : public PickItemGame {
 public:
  static constexpr int kCount = 9;
  static const PickItemDescription kDescription;

  Correct_shape() : PickItemGame(kDescription) {}
  static std::unique_ptr<engine::Scene> createScene();
  // The title shown when shape `item` (1..9) is the target.
  static const char* prompt(int item) { return PickItemGame::prompt(kDescription, item); }
};

}  // namespace plumtoddle
