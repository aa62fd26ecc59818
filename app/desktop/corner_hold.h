// Kiosk mode's way out for a grown-up: one finger (or the mouse) held in a
// corner of the window for a few seconds. A child tapping about rarely
// holds still in a corner that long; a grown-up who knows can. The corners
// are the window's own, bands beside the play area included, and a hold
// that starts on a button never counts (it is that button's press).
#pragma once

#include <optional>

#include "engine/geometry.h"
#include "engine/node.h"

namespace app {

class CornerHold {
 public:
  static constexpr double kHoldSeconds = 3.0;
  // A corner is a square of this share of the window's shorter side.
  static constexpr float kCornerShare = 0.12f;

  // Touches as they arrive, in window pixels of a window of `window` size,
  // and the time they came at; `onButton` when the touch began on a button.
  void began(int id, engine::Vec2 at, engine::Size window, double now, bool onButton = false);
  void moved(int id, engine::Vec2 at);
  void ended(int id);
  // True once when the held touch reaches kHoldSeconds; the same touch must
  // be lifted before another hold counts.
  bool update(double now);

  // Which corner of the window a point lies in (0..3), if any.
  static std::optional<int> cornerOf(engine::Vec2 at, engine::Size window);
  // A point of the scene (design units, y up) in window pixels (y down),
  // for a play area shown at `viewport` (window pixels) of a `design` area.
  static engine::Vec2 windowPoint(engine::Vec2 scene, engine::Rect viewport, engine::Size design);
  // Whether `at` (scene coordinates) lies on a shown button of `scene`.
  static bool onAButton(const engine::Node& scene, engine::Vec2 at);

 private:
  engine::Size window_{};
  std::optional<int> touch_;  // the touch being held in a corner
  int corner_ = 0;
  double since_ = 0;
  bool fired_ = false;
};

}  // namespace app
