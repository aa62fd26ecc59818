// Bigger_smaller: one of four toys is drawn bigger (or smaller) than the
// others; touch it.
#pragma once

#include <cstdint>
#include <memory>

#include "game/minigames/pick_item_game.h"

namespace plumtoddle {

class Bigger_smaller : public PickItemGame {
 public:
  static constexpr int kCount = 4;
  // The two variants, drawn at set-up.
  enum Mode : int32_t { kSmaller = 1, kBigger = 2 };
  static const PickItemDescription kDescription;

  Bigger_smaller() : PickItemGame(kDescription) {}
  static std::unique_ptr<engine::Scene> createScene();
  // The title of a mode: "Touch The Smaller Toy" or "Touch The Bigger Toy".
  static const char* prompt(int32_t mode) { return PickItemGame::prompt(kDescription, 1, mode); }
};

}  // namespace plumtoddle
