// Bigger_smaller: one of four toys is drawn bigger (or smaller) than the
// others; touch it.
#pragma once

#include <memory>
#include <string>

#include "game/minigames/frame.h"

namespace plumtoddle {

class Bigger_smaller : public PickItemGame {
 public:
  static constexpr int kCount = 4;
  enum Mode : int32_t { kSmaller = 1, kBigger = 2 };

  Bigger_smaller();
  static std::unique_ptr<engine::Scene> createScene();
  std::string_view className() const override { return "Bigger_smaller"; }
  bool init() override;

  // The title of a mode: "Touch The Smaller Toy" or "Touch The Bigger Toy".
  static const char* prompt(int32_t mode);

 protected:
  std::string pictureName(int item) const override;

 private:
  int32_t mode_ = 0;
};

}  // namespace plumtoddle
