// Correct_Color: touch the coloured rose or star that the title names.
#pragma once

#include <memory>
#include <string>

#include "game/minigames/frame.h"

namespace plumtoddle {

class Correct_Color : public PickItemGame {
 public:
  static constexpr int kCount = 8;

  Correct_Color();
  static std::unique_ptr<engine::Scene> createScene();
  std::string_view className() const override { return "Correct_Color"; }
  bool init() override;

  // The title shown when picture `item` (1..8) is the target.
  static const char* prompt(int item);

 protected:
  std::string pictureName(int item) const override;
};

}  // namespace plumtoddle
