// The parts of a frame that changed since the one presented before it, in
// whole pixels of the target: a renderer whose window keeps what it showed
// redraws and shows only these.
#pragma once

#include <vector>

#include "engine/draw_list.h"
#include "engine/geometry.h"

namespace engine {

// Every pixel that `q` can paint when drawn into `viewport` (target pixels)
// for `design`, cut to the viewport: its corners' box widened by one pixel,
// so that rounding never leaves out a pixel whose centre it covers.
PixelRect pixelBoundsOf(const DrawQuad& q, const Rect& viewport, Size design);

// The pixels of the viewport, whole ones where it ends part way.
PixelRect pixelsOf(const Rect& viewport);

// Collects the boxes of what changed and joins them into a few areas.
class ChangedAreas {
 public:
  // Past this many boxes (a burst of sparkles), one box encloses them all.
  static constexpr size_t kMaxBoxes = 64;
  // At most this many areas are drawn and shown apart.
  static constexpr size_t kMaxAreas = 8;

  void add(const PixelRect& box);
  // Overlapping or touching boxes joined, then the pair whose union adds
  // the fewest pixels, until at most kMaxAreas are left. Every pixel of
  // every box added lies in one of them, and no two of them touch: each
  // can be drawn afresh on its own.
  std::vector<PixelRect> areas() const;

 private:
  std::vector<PixelRect> boxes_;
  PixelRect all_;
  bool overflow_ = false;
};

}  // namespace engine
