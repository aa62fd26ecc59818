/*
 * Detects one finger held in a corner of the window. began starts a hold if the point is in a
 * corner and not on a button, moved and ended drop it, and update, given the current time, reports
 * it once when it has lasted long enough.
 */
#include "app/desktop/corner_hold.h"

#include <algorithm>

#include "engine/tree_walk.h"

namespace app {

std::optional<int> CornerHold::cornerOf(engine::Vec2 at, engine::Size window) {
  const float side = kCornerShare * std::min(window.width, window.height);
  const bool left = at.x >= 0 && at.x <= side, right = at.x <= window.width && at.x >= window.width - side;
  const bool low = at.y >= 0 && at.y <= side, high = at.y <= window.height && at.y >= window.height - side;
  if (!(left || right) || !(low || high)) return std::nullopt;
  // Bit 0 is the right side and bit 1 the large-y side, so right with large y gives 3.
  return (right ? 1 : 0) + (high ? 2 : 0);
}

engine::Vec2 CornerHold::windowPoint(engine::Vec2 scene, engine::Rect viewport, engine::Size design) {
  if (design.width <= 0 || design.height <= 0) return scene;
  // Scene y grows upwards and window y downwards, hence the flip: with a 480x320 design in a
  // 960x640 viewport at (0, 0), scene (120, 80) becomes (240, 480).
  return {viewport.origin.x + scene.x * viewport.size.width / design.width,
          viewport.origin.y + (design.height - scene.y) * viewport.size.height / design.height};
}

bool CornerHold::onAButton(const engine::Node& scene, engine::Vec2 at) {
  bool hit = false;
  engine::forEachInDrawingOrder(scene, [&](const engine::Node& node) {
    if (hit || node.kind() != "menu_item" || !engine::isVisibleWithAncestors(node)) return;
    const engine::Node* parent = node.getParent();
    const engine::Rect box =
        parent ? parent->getNodeToWorldTransform().applyToRect(node.getBoundingBox()) : node.getBoundingBox();
    hit = box.containsPoint(at);
  });
  return hit;
}

void CornerHold::began(int id, engine::Vec2 at, engine::Size window, double now, bool onButton) {
  if (touch_) return;  // a second finger neither starts nor spoils the hold
  const std::optional<int> corner = cornerOf(at, window);
  if (!corner || onButton) return;
  window_ = window;
  touch_ = id;
  corner_ = *corner;
  since_ = now;
  fired_ = false;
}

void CornerHold::moved(int id, engine::Vec2 at) {
  if (touch_ != id) return;
  // An empty result also differs from corner_, so leaving the corner ends the hold, and sliding
  // back does not restart it.
  if (cornerOf(at, window_) != corner_) touch_.reset();  // slid out of the corner
}

void CornerHold::ended(int id) {
  if (touch_ == id) touch_.reset();
}

bool CornerHold::update(double now) {
  // The small tolerance keeps rounding in the summed time from delaying the report by a frame.
  if (!touch_ || fired_ || now - since_ < kHoldSeconds - 1e-9) return false;
  fired_ = true;
  return true;
}

}  // namespace app
