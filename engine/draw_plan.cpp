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

// The axis-aligned planned quad `p` but for the pixels of `hole`, as up to
// four quads of the same texture mapping.
void addAround(const PlannedQuad& p, const PixelRect& hole, std::vector<PlannedQuad>& out) {
  const Vec2* c = p.corners;
  const float spanX = c[1].x - c[0].x, spanY = c[3].y - c[0].y;
  if (spanX == 0 || spanY == 0) return out.push_back(p);
  // Texture coordinates are linear in x and in y, either way round.
  auto uAt = [&](float x) { return p.uv[0].x + (x - c[0].x) / spanX * (p.uv[1].x - p.uv[0].x); };
  auto vAt = [&](float y) { return p.uv[0].y + (y - c[0].y) / spanY * (p.uv[3].y - p.uv[0].y); };
  const float left = std::min(c[0].x, c[1].x), right = std::max(c[0].x, c[1].x);
  const float top = std::min(c[0].y, c[3].y), bottom = std::max(c[0].y, c[3].y);
  const float hx0 = std::clamp(float(hole.x), left, right), hx1 = std::clamp(float(hole.x + hole.width), left, right);
  const float hy0 = std::clamp(float(hole.y), top, bottom), hy1 = std::clamp(float(hole.y + hole.height), top, bottom);
  struct Box {
    float x0, y0, x1, y1;
  };
  const Box pieces[4] = {
      {left, top, right, hy0}, {left, hy1, right, bottom}, {left, hy0, hx0, hy1}, {hx1, hy0, right, hy1}};
  for (const Box& b : pieces) {
    if (!(b.x1 > b.x0) || !(b.y1 > b.y0)) continue;
    PlannedQuad piece = p;
    piece.corners[0] = {b.x0, b.y1}, piece.corners[1] = {b.x1, b.y1};
    piece.corners[2] = {b.x1, b.y0}, piece.corners[3] = {b.x0, b.y0};
    for (int i = 0; i < 4; ++i) piece.uv[i] = {uAt(piece.corners[i].x), vAt(piece.corners[i].y)};
    out.push_back(piece);
  }
}

}  // namespace

Vec2 PlanView::toPixel(Vec2 p) const {
  const float kx = viewport.size.width / design.width;
  const float ky = viewport.size.height / design.height;
  return {viewport.origin.x + p.x * kx, viewport.origin.y + (design.height - p.y) * ky};
}

PixelRect PlanView::clip() const {
  return {int(std::lround(viewport.origin.x)), int(std::lround(viewport.origin.y)),
          int(std::lround(viewport.size.width)), int(std::lround(viewport.size.height))};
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

PixelRect DrawPlanner::hiddenUnderCover(const DrawList& list, const PlanView& view,
                                        const std::vector<PictureTexels>& texels) const {
  const auto& quads = list.quads();
  PixelRect best;
  if (!view.clipped || quads.size() < 2 || !coversOpaquely(quads.front(), view.design)) return best;
  const Rect& vp = view.viewport;
  const int clipX0 = int(std::ceil(vp.origin.x)), clipY0 = int(std::ceil(vp.origin.y));
  const int clipX1 = int(std::floor(vp.origin.x + vp.size.width));
  const int clipY1 = int(std::floor(vp.origin.y + vp.size.height));
  long bestArea = kMinHiddenPixels - 1;
  for (size_t i = 1; i < quads.size(); ++i) {
    const DrawQuad& q = quads[i];
    if (!q.texture || q.color.a != 255 || q.blend != BlendMode::Normal || texels[i].empty()) continue;
    const AffineTransform& m = q.transform;
    if (m.b != 0 || m.c != 0 || !(q.u1 > q.u0) || !(q.v1 > q.v0)) continue;  // turned, sheared or mirrored
    const TexelRect core = q.texture->opaqueCore();
    if (core.width <= 0 || core.height <= 0) continue;
    // The part of the quad where the core lies, in node units, then in pixels.
    QuadPart part;
    if (!shownPart(q, core, texels[i].width, texels[i].height, part)) continue;
    const Vec2 a = view.toPixel(m.apply({part.x0, part.y0})), b = view.toPixel(m.apply({part.x1, part.y1}));
    // Only pixels wholly inside it: their centres sample the core alone.
    const int left = std::max(clipX0, int(std::ceil(std::min(a.x, b.x))));
    const int right = std::min(clipX1, int(std::floor(std::max(a.x, b.x))));
    const int top = std::max(clipY0, int(std::ceil(std::min(a.y, b.y))));
    const int bottom = std::min(clipY1, int(std::floor(std::max(a.y, b.y))));
    if (right <= left || bottom <= top) continue;
    const long area = long(right - left) * long(bottom - top);
    if (area > bestArea) {
      bestArea = area;
      best = {left, top, right - left, bottom - top};
    }
  }
  return best;
}

void DrawPlanner::plan(const DrawList& list, const PlanView& view, const PlanOptions& options, const TexelsOf& texelsOf,
                       std::vector<PlannedQuad>& out, const PixelRect* within) {
  out.clear();
  const auto& quads = list.quads();
  // Every picture that can show is decoded first: what the plan decides
  // rests on what its pixels say.
  texels_.assign(quads.size(), PictureTexels{});
  for (size_t i = 0; i < quads.size(); ++i) {
    const DrawQuad& q = quads[i];
    if (!q.texture || q.color.a == 0 || (view.clipped && !showsInside(q, view.design))) continue;
    texels_[i] = texelsOf(*q.texture);
  }
  const PixelRect hidden = options.hideUnderOpaque ? hiddenUnderCover(list, view, texels_) : PixelRect{};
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
    if (i == 0 && !hidden.empty()) {
      ++counts_.hidden;
      addAround(p, hidden, out);
    } else {
      out.push_back(p);
    }
  }
}

}  // namespace engine
