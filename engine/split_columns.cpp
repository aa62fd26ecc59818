/*
 * Cuts an area into equal-width columns whose vertical shifts alternate in sign, column 0 going
 * up.
 */
#include "engine/split_columns.h"

#include <algorithm>

namespace engine {

std::vector<ColumnStrip> splitColumns(const Rect& area, int columns, float offset) {
  // Zero or negative counts would break the division below.
  columns = std::max(columns, 1);
  const float shift = offset * area.size.height;
  const float width = area.size.width / float(columns);
  std::vector<ColumnStrip> strips;
  strips.reserve(size_t(columns));
  for (int i = 0; i < columns; ++i)
    strips.push_back({area.origin.x + width * float(i), width, i % 2 == 0 ? -shift : shift});
  return strips;
}

}  // namespace engine
