// The hidden probe: an invisible picture used as a hit marker, drop target
// and the mini-games' probe around the finger.
#pragma once

#include <memory>

#include "engine/geometry.h"
#include "engine/sprite.h"

namespace plumtoddle {

// The invisible "Setting_Rate-Us.png" at half the window scale, at the design
// point (x, y): the hit marker and drop targets of the hub, the mini-games'
// probe. Its size is the drop tolerance.
std::unique_ptr<engine::Sprite> hiddenProbe(double x, double y);

// The parking place of a hidden drag picture, far off screen (unscaled).
inline constexpr engine::Vec2 kParkedOffScreen{12313.0f, 3113131.0f};

}  // namespace plumtoddle
