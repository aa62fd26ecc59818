// What was last shown on the screen, kept so that a loop can tell whether
// the next frame would show anything different and skip presenting it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/draw_list.h"
#include "engine/frame_areas.h"
#include "engine/geometry.h"

namespace engine {

// How the next frame differs from the one shown.
struct FrameChange {
  bool any = false;    // it shows something else
  bool whole = false;  // everywhere, as far as is known (nothing remembered, another viewport)
  // Otherwise where, in target pixels: outside these the two frames are
  // the same pixel for pixel.
  std::vector<PixelRect> areas;
  static FrameChange everywhere() { return {true, true, {}}; }
};

class PresentedPicture {
 public:
  // Remembers `list` as drawn into `viewport` (window pixels) for `design`.
  void remember(const DrawList& list, const Rect& viewport, Size design);
  // Nothing is known to be shown: the next frame must be presented.
  void forget() { known_ = false; }
  // Whether a frame is remembered as shown.
  bool known() const { return known_; }
  // True when drawing `list` into `viewport` would show exactly what was
  // remembered: the same quads with the same pictures (told apart by their
  // serials, so a picture made where a released one lived is not taken for
  // it), transforms, colours and blending.
  bool shows(const DrawList& list, const Rect& viewport, Size design) const {
    return !changeTo(list, viewport, design).any;
  }
  // Where drawing `list` would change the remembered picture: the boxes of
  // the quads that differ, in both the old picture and the new one. Quads
  // are matched in drawing order, so one put in or taken out changes all
  // that follow it.
  FrameChange changeTo(const DrawList& list, const Rect& viewport, Size design) const;

 private:
  bool known_ = false;
  Rect viewport_;
  Size design_;
  std::vector<DrawQuad> quads_;
  std::vector<uint64_t> serials_;  // of quads_[i].texture, 0 for none
};

}  // namespace engine
