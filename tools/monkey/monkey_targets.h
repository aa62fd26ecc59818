// What a child would touch on the running scene: enabled buttons and the
// sprites that are neither hidden nor backgrounds, with what the game is
// known to take as a drag (colours onto wagons, pieces onto their blanks,
// toys onto the board).
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/geometry.h"

namespace app {

struct TouchTarget {
  engine::Rect box;  // scene coordinates
  bool button = false;
  // A button that leaves the screen (the level and home buttons).
  bool wayOut = false;
  // Something to drag from, or to drop on; -1 when neither. Sources and
  // goals of the same number belong together.
  int dragSource = -1;
  int dragGoal = -1;
};

// From a scene description (engine::describeRunningScene()): visible,
// enabled menu items, and visible, not transparent sprites with a picture
// that lie at least partly on the design area and cover less than a quarter
// of it (unless they are a drop goal, like the board).
std::vector<TouchTarget> touchTargets(const nlohmann::json& scene);

}  // namespace app
