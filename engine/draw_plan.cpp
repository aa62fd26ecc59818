#include "engine/draw_plan.h"

#include <algorithm>
#include <cmath>

#include "engine/shown_part.h"

namespace engine {

namespace {

bool whole(float v) { return std::fabs(v - std::round(v)) <= DrawPlanner::kPixelSlack; }

// Corners: 0 bottom-left, 1 bottom-right, 2 top-right, 3 top-left.
void cornersOf(const DrawQuad& q, const QuadPart& part, const PlanView& view, PlannedQuad& p) {
  const Vec2 node[4] = {{part.x0, part.y0}, {part.x1, part.y0}, {part.x1, part.y1}, {part.x0, part.y1}};
  for (int i = 0; i < 4; ++i) p.corners[i] = view.toPixel(q.transform.apply(node[i]));
  p.uv[0] = {part.u0, part.v1};
  p.uv[1] = {part.u1, part.v1};
  p.uv[2] = {part.u1, part.v0};
  p.uv[3] = {part.u0, part.v0};
}

// Whether the quad with these corners can paint a pixel of `area`.
bool reaches(const Vec2 corners[4], const PixelRect& area) {
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, corners[i].x), x1 = std::max(x1, corners[i].x);
    y0 = std::min(y0, corners[i].y), y1 = std::max(y1, corners[i].y);
  }
  return x1 > float(area.x) && x0 < float(area.x + area.width) && y1 > float(area.y) &&
         y0 < float(area.y + area.height);
}

// The axis-aligned planned quad `p` but for the pixels of `hole`: up to
// four pieces of it, into `out`. Each pixel centre lies in one piece or in
// the hole, so nothing is drawn twice and nothing is lost.
void addAround(const PlannedQuad& p, const PixelRect& hole, std::vector<PlannedQuad>& out) {
  const PixelBox b = boxOf(p);
  const float hx0 = std::clamp(float(hole.x), b.x0, b.x1), hx1 = std::clamp(float(hole.x + hole.width), b.x0, b.x1);
  const float hy0 = std::clamp(float(hole.y), b.y0, b.y1), hy1 = std::clamp(float(hole.y + hole.height), b.y0, b.y1);
  if (!(hx1 > hx0) || !(hy1 > hy0)) return out.push_back(p);  // the hole misses it
  const PixelBox pieces[4] = {
      {b.x0, b.y0, b.x1, hy0}, {b.x0, hy1, b.x1, b.y1}, {b.x0, hy0, hx0, hy1}, {hx1, hy0, b.x1, hy1}};
  for (const PixelBox& piece : pieces)
    if (piece.x1 > piece.x0 && piece.y1 > piece.y0) out.push_back(pieceOf(p, piece));
}

}  // namespace

bool axisAligned(const PlannedQuad& p) {
  const Vec2* c = p.corners;
  return std::fabs(c[0].y - c[1].y) <= DrawPlanner::kPixelSlack &&
         std::fabs(c[0].x - c[3].x) <= DrawPlanner::kPixelSlack && c[1].x != c[0].x && c[3].y != c[0].y;
}

PixelBox boxOf(const PlannedQuad& p) {
  const Vec2* c = p.corners;
  return {std::min(c[0].x, c[1].x), std::min(c[0].y, c[3].y), std::max(c[0].x, c[1].x), std::max(c[0].y, c[3].y)};
}

// Texture coordinates are linear in x and in y, either way round.
PlannedQuad pieceOf(const PlannedQuad& p, const PixelBox& b) {
  const Vec2* c = p.corners;
  const float spanX = c[1].x - c[0].x, spanY = c[3].y - c[0].y;
  auto uAt = [&](float x) { return p.uv[0].x + (x - c[0].x) / spanX * (p.uv[1].x - p.uv[0].x); };
  auto vAt = [&](float y) { return p.uv[0].y + (y - c[0].y) / spanY * (p.uv[3].y - p.uv[0].y); };
  PlannedQuad piece = p;
  piece.corners[0] = {b.x0, b.y1}, piece.corners[1] = {b.x1, b.y1};
  piece.corners[2] = {b.x1, b.y0}, piece.corners[3] = {b.x0, b.y0};
  for (int i = 0; i < 4; ++i) piece.uv[i] = {uAt(piece.corners[i].x), vAt(piece.corners[i].y)};
  return piece;
}

Vec2 PlanView::toPixel(Vec2 p) const {
  const float kx = viewport.size.width / design.width;
  const float ky = viewport.size.height / design.height;
  return {viewport.origin.x + p.x * kx, viewport.origin.y + (design.height - p.y) * ky};
}

PixelRect PlanView::clip() const {
  // Each edge rounded on its own, so the clip ends where the play area's far
  // edge rounds to (rounding the size instead can leave its last column out).
  const int left = int(std::lround(viewport.origin.x)), top = int(std::lround(viewport.origin.y));
  const int right = int(std::lround(viewport.origin.x + viewport.size.width));
  const int bottom = int(std::lround(viewport.origin.y + viewport.size.height));
  return {left, top, right - left, bottom - top};
}

bool DrawPlanner::oneToOne(const Vec2 corners[4], const Vec2 uv[4], int texW, int texH) {
  const Vec2 origin = corners[0];
  const Vec2 across = corners[1] - origin, up = corners[3] - origin;
  const float tw = float(texW) * (uv[1].x - uv[0].x), th = float(texH) * (uv[0].y - uv[3].y);
  return std::fabs(across.y) <= kPixelSlack && std::fabs(up.x) <= kPixelSlack && std::fabs(across.x) > kPixelSlack &&
         std::fabs(std::fabs(across.x) - std::fabs(tw)) <= kPixelSlack &&
         std::fabs(std::fabs(up.y) - std::fabs(th)) <= kPixelSlack && whole(origin.x) && whole(origin.y) &&
         whole(uv[0].x * float(texW)) && whole(uv[0].y * float(texH));
}

PixelRect DrawPlanner::opaquePixels(const DrawQuad& q, const PlanView& view, const PictureTexels& texels) {
  if (q.color.a != 255 || q.blend != BlendMode::Normal || !view.clipped) return {};
  const AffineTransform& m = q.transform;
  if (m.b != 0 || m.c != 0) return {};  // turned or sheared
  QuadPart part = wholePart(q);
  if (q.texture) {
    if (texels.empty() || !(q.u1 > q.u0) || !(q.v1 > q.v0)) return {};  // mirrored pictures are left alone
    const TexelRect core = q.texture->opaqueCore();
    if (core.width <= 0 || core.height <= 0) return {};
    // The part of the quad where the core lies, in node units.
    if (!shownPart(q, core, texels.width, texels.height, part)) return {};
  }
  const Vec2 a = view.toPixel(m.apply({part.x0, part.y0})), b = view.toPixel(m.apply({part.x1, part.y1}));
  // Only pixels wholly inside it: their centres sample the core alone.
  const Rect& vp = view.viewport;
  const int left = std::max(int(std::ceil(vp.origin.x)), int(std::ceil(std::min(a.x, b.x))));
  const int right = std::min(int(std::floor(vp.origin.x + vp.size.width)), int(std::floor(std::max(a.x, b.x))));
  const int top = std::max(int(std::ceil(vp.origin.y)), int(std::ceil(std::min(a.y, b.y))));
  const int bottom = std::min(int(std::floor(vp.origin.y + vp.size.height)), int(std::floor(std::max(a.y, b.y))));
  if (right <= left || bottom <= top || long(right - left) * long(bottom - top) < kMinHiddenPixels) return {};
  return {left, top, right - left, bottom - top};
}

void DrawPlanner::plan(const DrawList& list, const PlanView& view, const PlanOptions& options, const TexelsOf& texelsOf,
                       std::vector<PlannedQuad>& out, const PixelRect* within) {
  out.clear();
  keys_.clear();
  const auto& quads = list.quads();
  // Every picture that can show is decoded first: what the plan decides
  // rests on what its pixels say.
  texels_.assign(quads.size(), PictureTexels{});
  for (size_t i = 0; i < quads.size(); ++i) {
    const DrawQuad& q = quads[i];
    if (!q.texture || q.color.a == 0 || (view.clipped && !showsInside(q, view.design))) continue;
    texels_[i] = texelsOf(*q.texture);
  }
  // What each quad paints opaque whatever lies under it.
  opaque_.assign(quads.size(), PixelRect{});
  if (options.hideUnderOpaque || options.opaqueUnblended)
    for (size_t i = 0; i < quads.size(); ++i)
      if (quads[i].color.a != 0 && (!quads[i].texture || !texels_[i].empty()))
        opaque_[i] = opaquePixels(quads[i], view, texels_[i]);
  for (size_t i = 0; i < quads.size(); ++i) {
    const DrawQuad& q = quads[i];
    if (q.color.a == 0) continue;
    // Clipped to the design area, a quad wholly outside it draws nothing.
    if (view.clipped && !showsInside(q, view.design)) continue;
    const PictureTexels& tex = texels_[i];
    if (q.texture && tex.empty()) continue;  // no pixels to show
    QuadPart part = wholePart(q);
    bool trimmed = false;
    if (q.texture && options.trimToVisible) {
      // Only the part that shows: a picture sharing a texture is never read beyond it.
      if (!shownPart(q, q.texture->pixelRect(), tex.width, tex.height, part)) continue;
      trimmed = part.x1 - part.x0 != q.size.width || part.y1 - part.y0 != q.size.height;
    }
    PlannedQuad p;
    p.texture = q.texture;
    p.color = q.color;
    cornersOf(q, part, view, p);
    if (within && !reaches(p.corners, *within)) continue;
    const bool opaque = !q.texture || q.texture->isOpaque();
    if (q.blend == BlendMode::Additive) {
      p.blend = PlanBlend::Additive;
    } else if (options.opaqueUnblended && q.color.a == 255 && opaque) {
      p.blend = PlanBlend::Opaque;
    }
    p.nearest = q.texture && options.nearestAtOneToOne && oneToOne(p.corners, p.uv, tex.width, tex.height);
    counts_.opaque += p.blend == PlanBlend::Opaque;
    counts_.nearest += p.nearest;
    counts_.trimmed += trimmed;
    // Pictures sharing a sheet are drawn from it in one call, filtered linearly.
    const void* sheet = q.texture ? (tex.sheet ? tex.sheet : q.texture) : nullptr;
    auto keyOf = [&](const PlannedQuad& piece) { return BatchKey{sheet, piece.blend, piece.nearest && !tex.sheet}; };
    if (!axisAligned(p)) {
      out.push_back(p);
      keys_.push_back(keyOf(p));
      continue;
    }
    pieces_.clear();
    if (options.opaqueUnblended && p.blend == PlanBlend::Normal && !opaque_[i].empty()) {
      // An opaque core drawn unblended, the rest of the picture around it blended.
      const PixelRect& core = opaque_[i];
      PlannedQuad inner =
          pieceOf(p, {float(core.x), float(core.y), float(core.x + core.width), float(core.y + core.height)});
      inner.blend = PlanBlend::Opaque;
      pieces_.push_back(inner);
      addAround(p, core, pieces_);
      ++counts_.cores;
    } else {
      pieces_.push_back(p);
    }
    // Nothing of it is drawn where a later quad paints opaque.
    if (options.hideUnderOpaque) {
      const PixelBox b = boxOf(p);
      bool hidden = false;
      for (size_t j = i + 1; j < quads.size(); ++j) {
        const PixelRect& hole = opaque_[j];
        if (hole.empty() || float(hole.x) >= b.x1 || float(hole.x + hole.width) <= b.x0 || float(hole.y) >= b.y1 ||
            float(hole.y + hole.height) <= b.y0)
          continue;
        around_.clear();
        for (const PlannedQuad& piece : pieces_) addAround(piece, hole, around_);
        pieces_.swap(around_);
        hidden = true;
        if (pieces_.size() > kMaxPieces) break;  // enough saved: the rest is drawn
      }
      counts_.hidden += hidden;
    }
    for (const PlannedQuad& piece : pieces_)
      if (!within || reaches(piece.corners, *within)) out.push_back(piece), keys_.push_back(keyOf(piece));
  }
  if (options.hideUnderOpaque) inFewestCalls(out);
  for (const PlannedQuad& p : out) {
    // The area of the parallelogram the quad is.
    const Vec2 a = p.corners[1] - p.corners[0], b = p.corners[3] - p.corners[0];
    const double area = std::fabs(double(a.x) * double(b.y) - double(a.y) * double(b.x));
    (p.blend == PlanBlend::Opaque ? counts_.unblendedPixels : counts_.blendedPixels) += area;
  }
}

DrawPlanner::Bounds DrawPlanner::Bounds::of(const PlannedQuad& p) {
  Bounds b{p.corners[0].x, p.corners[0].y, p.corners[0].x, p.corners[0].y};
  for (int i = 1; i < 4; ++i) {
    b.x0 = std::min(b.x0, p.corners[i].x), b.x1 = std::max(b.x1, p.corners[i].x);
    b.y0 = std::min(b.y0, p.corners[i].y), b.y1 = std::max(b.y1, p.corners[i].y);
  }
  return b;
}

void DrawPlanner::Bounds::add(const Bounds& o) {
  x0 = std::min(x0, o.x0), y0 = std::min(y0, o.y0), x1 = std::max(x1, o.x1), y1 = std::max(y1, o.y1);
}

// Two pieces that share no pixel may be drawn either way round, so a piece
// joins the latest run drawn alike (the same texture, blend and filter) as
// long as no piece of the runs after that one overlaps it; else it starts a
// run of its own, placed right after the last run it overlaps (an opaque
// core goes next to the background it lies on). Pieces that overlap keep
// their order, so the pixels are those of drawing in order, in a few calls
// instead of one for each change of blend or texture.
void DrawPlanner::inFewestCalls(std::vector<PlannedQuad>& planned) {
  const size_t n = planned.size();
  if (n < 3 || n > kMaxReordered) return;  // the search grows with the square of the pieces
  std::vector<Bounds>& bounds = bounds_;
  std::vector<size_t>& next = next_;
  std::vector<Run>& runs = runs_;
  bounds.resize(n);
  next.assign(n, n);
  runs.clear();
  for (size_t k = 0; k < n; ++k) {
    bounds[k] = Bounds::of(planned[k]);
    size_t joins = runs.size(), earliest = 0;  // a run of its own goes after the last it overlaps
    for (size_t r = runs.size(); r-- > 0;) {
      if (runs[r].key == keys_[k]) {
        joins = r;
        break;
      }
      if (!runs[r].box.overlaps(bounds[k])) continue;
      bool blocked = false;
      for (size_t j = runs[r].first; j < n && !blocked; j = next[j]) blocked = bounds[j].overlaps(bounds[k]);
      if (blocked) {
        earliest = r + 1;
        break;
      }
    }
    if (joins == runs.size()) {
      runs.insert(runs.begin() + std::ptrdiff_t(earliest), Run{keys_[k], bounds[k], k, k});
    } else {
      Run& run = runs[joins];
      next[run.last] = k;
      run.last = k;
      run.box.add(bounds[k]);
    }
  }
  if (runs.size() == n) return;  // nothing joined
  reordered_.clear();
  for (const Run& run : runs)
    for (size_t j = run.first; j < n; j = next[j]) reordered_.push_back(planned[j]);
  planned.swap(reordered_);
}

}  // namespace engine
