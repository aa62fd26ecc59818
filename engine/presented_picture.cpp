#include "engine/presented_picture.h"

#include "engine/services.h"

namespace engine {

namespace {

uint64_t serialOf(const Texture* t) { return t ? t->serial() : 0; }

bool sameTransform(const AffineTransform& a, const AffineTransform& b) {
  return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

bool sameRect(const Rect& a, const Rect& b) {
  return a.origin.x == b.origin.x && a.origin.y == b.origin.y && a.size.width == b.size.width &&
         a.size.height == b.size.height;
}

// Compares the remembered quad field by field; the texture pointer of the
// remembered one may dangle, so only the new one is looked at.
bool sameQuad(const DrawQuad& was, uint64_t wasSerial, const DrawQuad& now) {
  return was.texture == now.texture && wasSerial == serialOf(now.texture) &&
         sameTransform(was.transform, now.transform) && was.size.width == now.size.width &&
         was.size.height == now.size.height && was.u0 == now.u0 && was.v0 == now.v0 && was.u1 == now.u1 &&
         was.v1 == now.v1 && was.color.r == now.color.r && was.color.g == now.color.g && was.color.b == now.color.b &&
         was.color.a == now.color.a && was.blend == now.blend;
}

}  // namespace

void PresentedPicture::remember(const DrawList& list, const Rect& viewport, Size design) {
  known_ = true;
  viewport_ = viewport;
  design_ = design;
  quads_.clear();
  serials_.clear();
  for (const DrawQuad& q : list.quads()) {
    if (!showsInside(q, design)) continue;
    quads_.push_back(q);
    serials_.push_back(serialOf(q.texture));
  }
}

// Quads that leave no mark (transparent, or wholly outside the design area)
// are not compared: a train still off the screen may turn its wheels.
FrameChange PresentedPicture::changeTo(const DrawList& list, const Rect& viewport, Size design) const {
  if (!known_ || !sameRect(viewport, viewport_) || design.width != design_.width || design.height != design_.height)
    return FrameChange::everywhere();
  // A pixel outside every box below is painted by the same quads, in the
  // same order, in both frames.
  ChangedAreas changed;
  bool differs = false;
  size_t i = 0;
  for (const DrawQuad& q : list.quads()) {
    if (!showsInside(q, design)) continue;
    if (i < quads_.size() && sameQuad(quads_[i], serials_[i], q)) {
      ++i;
      continue;
    }
    differs = true;
    changed.add(pixelBoundsOf(q, viewport, design));
    if (i < quads_.size()) changed.add(pixelBoundsOf(quads_[i++], viewport, design));
  }
  for (; i < quads_.size(); ++i) {
    differs = true;
    changed.add(pixelBoundsOf(quads_[i], viewport, design));
  }
  if (!differs) return {};
  FrameChange change{true, false, changed.areas()};
  // What changed paints no whole pixel: drawn whole, to be safe.
  if (change.areas.empty()) change.whole = true;
  return change;
}

}  // namespace engine
