// Correct_Color: touch the coloured rose or star that the title names.
#pragma once

#include <memory>

#include "game/minigames/pick_item_game.h"

namespace plumtoddle {

class Correct_Color : public PickItemGame {
 public:
  static constexpr int kCount = 8;
  static const PickItemDescription kDescription;

  Correct_Color() : PickItemGame(kDescription) {}
  static std::unique_ptr<engine::Scene> createScene();
  // The title shown when picture `item` (1..8) is the target.
  static const char* prompt(int item) { return PickItemGame::prompt(kDescription, item); }
};

}  // namespace plumtoddle
