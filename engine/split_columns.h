// The split-columns transition's geometry, for every renderer: the design
// area cut into columns that slide alternately up and down.
#pragma once

#include <vector>

#include "engine/geometry.h"

namespace engine {

// One column of the old scene: its left edge and width in pixels, and how
// far it is moved down (negative: up).
struct ColumnStrip {
  float x, width, dy;
};

// `columns` (at least 1) strips across `area` (pixels), even ones moved up
// and odd ones down by `offset` times its height.
std::vector<ColumnStrip> splitColumns(const Rect& area, int columns, float offset);

}  // namespace engine
