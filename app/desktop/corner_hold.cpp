#include "app/desktop/corner_hold.h"

#include <algorithm>

namespace app {

std::optional<int> CornerHold::cornerOf(engine::Vec2 at, engine::Size design) {
  const float side = kCornerShare * std::min(design.width, design.height);
  const bool left = at.x >= 0 && at.x <= side, right = at.x <= design.width && at.x >= design.width - side;
  const bool bottom = at.y >= 0 && at.y <= side, top = at.y <= design.height && at.y >= design.height - side;
  if (!(left || right) || !(bottom || top)) return std::nullopt;
  return (right ? 1 : 0) + (top ? 2 : 0);
}

void CornerHold::began(int id, engine::Vec2 at, engine::Size design, double now) {
  if (touch_) return;  // a second finger neither starts nor spoils the hold
  const std::optional<int> corner = cornerOf(at, design);
  if (!corner) return;
  design_ = design;
  touch_ = id;
  corner_ = *corner;
  since_ = now;
  fired_ = false;
}

void CornerHold::moved(int id, engine::Vec2 at) {
  if (touch_ != id) return;
  if (cornerOf(at, design_) != corner_) touch_.reset();  // slid out of the corner
}

void CornerHold::ended(int id) {
  if (touch_ == id) touch_.reset();
}

std::optional<double> CornerHold::dueAt() const {
  if (!touch_ || fired_) return std::nullopt;
  return since_ + kHoldSeconds;
}

bool CornerHold::update(double now) {
  if (!touch_ || fired_ || now - since_ < kHoldSeconds - 1e-9) return false;
  fired_ = true;
  return true;
}

}  // namespace app
