// Movements in design units every screen uses: the design-unit jump and the
// press wobble.
#pragma once

#include <memory>

#include "engine/action.h"

namespace plumtoddle {

// A jump by (dx, dy) design units (the height is not scaled).
std::unique_ptr<engine::Action> designJump(double duration, double dx, double dy, float height, int jumps);

// The press wobble: for 0.5 s together a scale to average * 0.95 and a hop of
// 10 units; then three small hops back down in 0.5 s. The item keeps the
// smaller scale. (The hub's palette, the board's offered toys, wobble B.)
std::unique_ptr<engine::Action> pressWobble();

}  // namespace plumtoddle
