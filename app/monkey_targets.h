// What a child would touch on the running scene: enabled buttons and the
// sprites that are neither hidden nor backgrounds.
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/geometry.h"

namespace app {

struct TouchTarget {
  engine::Rect box;  // scene coordinates
  bool button = false;
};

// From a scene description (engine::describeRunningScene()): visible,
// enabled menu items, and visible, not transparent sprites with a picture
// that cover less than a quarter of the design area and lie at least
// partly on it.
std::vector<TouchTarget> touchTargets(const nlohmann::json& scene);

}  // namespace app
