/*
 * Turns quads into whole-pixel boxes inside the viewport and merges the boxes of changes into a
 * short list of separate areas. A quad's scene box is scaled and flipped into target pixels,
 * clamped, widened and cut to the viewport. Adding only stores boxes; the joining works on a copy
 * at each request, so more can be added afterwards.
 */
#include "engine/frame_areas.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

PixelRect pixelsOf(const Rect& viewport) {
  const int x0 = int(std::floor(viewport.minX())), y0 = int(std::floor(viewport.minY()));
  const int x1 = int(std::ceil(viewport.maxX())), y1 = int(std::ceil(viewport.maxY()));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

PixelRect pixelBoundsOf(const DrawQuad& q, const Rect& viewport, Size design) {
  if (!(design.width > 0) || !(design.height > 0)) return {};
  const float kx = viewport.size.width / design.width, ky = viewport.size.height / design.height;
  // Scene y runs up, pixel y down.
  const Rect box = q.transform.applyToRect({0, 0, q.size.width, q.size.height});
  const float x0 = viewport.origin.x + box.minX() * kx, x1 = viewport.origin.x + box.maxX() * kx;
  const float y0 = viewport.origin.y + (design.height - box.maxY()) * ky;
  const float y1 = viewport.origin.y + (design.height - box.minY()) * ky;
  // An infinite or NaN edge has no pixel position, so the quad counts as touching the whole
  // viewport.
  if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1)) return pixelsOf(viewport);
  const PixelRect shown = pixelsOf(viewport);
  // Clamped before the conversion: a quad far off the screen must not overflow an int.
  auto clampX = [&](float v) { return std::clamp(v, float(shown.x - 2), float(shown.x + shown.width + 2)); };
  auto clampY = [&](float v) { return std::clamp(v, float(shown.y - 2), float(shown.y + shown.height + 2)); };
  // The clamp's margin of 2 outlasts the widening by 1: with a viewport starting at 0, a quad far
  // to the left has its right edge clamped to -2 and widened to -1, so the intersection is empty.
  const int ix0 = int(std::floor(clampX(x0))) - 1, iy0 = int(std::floor(clampY(y0))) - 1;
  const int ix1 = int(std::ceil(clampX(x1))) + 1, iy1 = int(std::ceil(clampY(y1))) + 1;
  return intersection({ix0, iy0, ix1 - ix0, iy1 - iy0}, shown);
}

void ChangedAreas::add(const PixelRect& box) {
  if (box.empty()) return;
  // Grown before the overflow check, so that it also holds the boxes discarded on overflow and
  // those arriving later.
  all_ = enclosing(all_, box);
  if (overflow_) return;
  if (boxes_.size() == kMaxBoxes) {
    overflow_ = true;
    boxes_.clear();
    return;
  }
  boxes_.push_back(box);
}

namespace {

// Equal edges count: a box at x 0 of width 10 touches one at x 10, though they share no pixel.
bool touching(const PixelRect& a, const PixelRect& b) {
  return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

}  // namespace

std::vector<PixelRect> ChangedAreas::areas() const {
  if (overflow_) return {all_};
  std::vector<PixelRect> areas = boxes_;
  for (;;) {
    // Touching boxes joined first; each join can make a box touch another.
    for (bool joined = true; joined;) {
      joined = false;
      for (size_t i = 0; i < areas.size() && !joined; ++i)
        for (size_t j = i + 1; j < areas.size(); ++j)
          if (touching(areas[i], areas[j])) {
            areas[i] = enclosing(areas[i], areas[j]);
            areas.erase(areas.begin() + long(j));
            joined = true;
            break;
          }
    }
    if (areas.size() <= kMaxAreas) return areas;
    size_t bestI = 0, bestJ = 1;
    long bestGrowth = std::numeric_limits<long>::max();
    for (size_t i = 0; i < areas.size(); ++i)
      for (size_t j = i + 1; j < areas.size(); ++j) {
        // The pixels a union covers beyond the two boxes: 10 x 10 boxes at x 0 and x 20 in one row
        // give 300 - 200 = 100.
        const long growth = enclosing(areas[i], areas[j]).area() - areas[i].area() - areas[j].area();
        if (growth < bestGrowth) bestGrowth = growth, bestI = i, bestJ = j;
      }
    // The union may reach a third box, so the outer loop joins touching ones again before
    // counting. As bestJ is above bestI, the erase leaves bestI's place unchanged.
    areas[bestI] = enclosing(areas[bestI], areas[bestJ]);
    areas.erase(areas.begin() + long(bestJ));
  }
}

}  // namespace engine
