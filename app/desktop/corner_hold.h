// Kiosk mode's way out for a grown-up: one finger (or the mouse) held in a
// corner of the screen for a few seconds. A child tapping about rarely
// holds still in a corner that long; a grown-up who knows can.
#pragma once

#include <optional>

#include "engine/geometry.h"

namespace app {

class CornerHold {
 public:
  static constexpr double kHoldSeconds = 3.0;
  // A corner is a square of this share of the design area's shorter side.
  static constexpr float kCornerShare = 0.12f;

  // Touches as they arrive (scene coordinates in a design area of `design`)
  // and the time they came at.
  void began(int id, engine::Vec2 at, engine::Size design, double now);
  void moved(int id, engine::Vec2 at);
  void ended(int id);
  // True once when the held touch reaches kHoldSeconds; the same touch must
  // be lifted before another hold counts.
  bool update(double now);
  // When a touch held in a corner will have been held long enough, if one is.
  std::optional<double> dueAt() const;

  // Which corner of the design area a point lies in (0..3), if any.
  static std::optional<int> cornerOf(engine::Vec2 at, engine::Size design);

 private:
  engine::Size design_{};
  std::optional<int> touch_;  // the touch being held in a corner
  int corner_ = 0;
  double since_ = 0;
  bool fired_ = false;
};

}  // namespace app
