// The clockwise radial transition's visible sector as a triangle fan, for
// every renderer: the sector of `progress` (0..1) of a full turn from
// 12 o'clock around `centre`, cut by the edges of a target of `size` pixels.
#pragma once

#include <vector>

#include "engine/geometry.h"

namespace engine {

// The fan's points in pixels (y down): the centre (clamped into the target),
// then the edge points at the start angle, at every corner passed and at the
// end angle, so that each triangle's outer side lies on one edge.
std::vector<Vec2> radialSweepFan(Size size, Vec2 centre, float progress);

}  // namespace engine
