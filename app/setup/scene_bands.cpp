#include "app/setup/scene_bands.h"

#include <algorithm>
#include <cmath>

#include "engine/draw_plan.h"

namespace app {

namespace {

// A filled rectangle over the whole design area.
engine::DrawQuad designFill(engine::Size design, engine::Color4B color) {
  engine::DrawQuad q;
  q.size = design;
  q.color = color;
  return q;
}

// How far short of the design area's edge a picture may stop and still be
// taken to reach it.
constexpr float kSlack = 2.0f;

engine::Rect boxOf(const engine::DrawQuad& q) { return q.transform.applyToRect({0, 0, q.size.width, q.size.height}); }

bool spansWidth(const engine::Rect& box, engine::Size design) {
  return box.minX() <= kSlack && box.maxX() >= design.width - kSlack;
}

bool coversDesign(const engine::Rect& box, engine::Size design) {
  return spansWidth(box, design) && box.minY() <= kSlack && box.maxY() >= design.height - kSlack;
}

// The scene's background: its first picture that covers the whole design
// area (buttons and toys are never enlarged into the bands, where they
// could not be touched). -1 when it has none.
int backgroundQuad(const engine::DrawList& list, engine::Size design) {
  const auto& quads = list.quads();
  for (size_t i = 0; i < quads.size(); ++i)
    if (quads[i].texture && quads[i].color.a == 255 && coversDesign(boxOf(quads[i]), design)) return int(i);
  return -1;
}

// A picture laid straight across the whole width of the design area.
bool spansTheWidth(const engine::DrawQuad& q, engine::Size design) {
  if (!q.texture || q.color.a == 0 || q.transform.b != 0 || q.transform.c != 0) return false;
  return spansWidth(boxOf(q), design);
}

// A translucent fill over the whole design area: a veil under a question
// or a popup (a transparent layer that only carries others is none).
bool isVeil(const engine::DrawQuad& q, engine::Size design) {
  if (q.texture || q.color.a == 0 || q.color.a == 255) return false;
  return coversDesign(boxOf(q), design);
}

}  // namespace

void SceneBands::setViewport(const engine::Rect& pixelRect, engine::Size designSize) {
  viewport_ = pixelRect;
  design_ = designSize;
  inner_.setViewport(pixelRect, designSize);
}

void SceneBands::setTarget(engine::RenderTarget* target) {
  target_ = target;
  inner_.setTarget(target);
}

engine::Size SceneBands::targetSize() const {
  if (target_) return {float(target_->width()), float(target_->height())};
  return mainTargetSize_ ? mainTargetSize_() : engine::Size{};
}

bool SceneBands::hasBands(engine::Size target) const {
  return design_.width > 0 && design_.height > 0 && viewport_.size.width > 0 &&
         (viewport_.size.width + 1.0f < target.width || viewport_.size.height + 1.0f < target.height);
}

void SceneBands::limitTo(const std::vector<engine::PixelRect>& areas) {
  // The play area of the last frame: a frame of another shape is no frame
  // in parts (the renderer draws a resized one whole).
  const engine::Size target = targetSize();
  if (hasBands(target)) {
    // The edges with a band beside them; the slack of a picture taken to
    // span the play area, and a pixel more.
    const bool beside = viewport_.size.width + 1.0f < target.width;
    const bool aboveAndBelow = viewport_.size.height + 1.0f < target.height;
    const float margin = kSlack * viewport_.size.width / design_.width + 1.0f;
    const float x0 = viewport_.origin.x + margin, x1 = viewport_.origin.x + viewport_.size.width - margin;
    const float y0 = viewport_.origin.y + margin, y1 = viewport_.origin.y + viewport_.size.height - margin;
    for (const engine::PixelRect& a : areas) {
      if (beside && (float(a.x) <= x0 || float(a.x + a.width) >= x1)) return;
      if (aboveAndBelow && (float(a.y) <= y0 || float(a.y + a.height) >= y1)) return;
    }
  }
  inner_.limitTo(areas);
}

// The bands are drawn at the play area's own scale, in units of a design
// area as large as the whole target: what crosses the play area's edge goes
// on at the same height.
SceneBands::Edges SceneBands::edgesOf(engine::Size target) const {
  const float scale = viewport_.size.width / design_.width;
  return {target, {target.width / scale, target.height / scale}, engine::PlanView{viewport_, design_, true}.clip()};
}

void SceneBands::draw(const engine::DrawList& list) {
  const engine::Size target = targetSize();
  if (!hasBands(target)) return inner_.draw(list);

  const Edges edges = edgesOf(target);
  inner_.setViewport({0, 0, target.width, target.height}, edges.whole);
  cover_.clear();
  const int background = backgroundQuad(list, design_);
  if (background >= 0) {
    addEdgeStrips(list.quads()[size_t(background)], edges, true);
    // What runs from edge to edge over it runs on too, in order: the rail,
    // a popup's shade.
    for (size_t i = size_t(background + 1); i < list.quads().size(); ++i)
      if (spansTheWidth(list.quads()[i], design_)) addEdgeStrips(list.quads()[i], edges, false);
  } else {
    cover_.add(designFill(edges.whole, {255, 255, 255, 255}));
  }
  // A veil laid over the whole scene (the exit question's, a popup's) is
  // laid over the bands as well.
  for (size_t i = size_t(background + 1); i < list.quads().size(); ++i)
    if (isVeil(list.quads()[i], design_)) cover_.add(designFill(edges.whole, list.quads()[i].color));
  inner_.draw(cover_);

  // The play area as it always is: on black, then the scene at its fit.
  inner_.setViewport(viewport_, design_);
  cover_.clear();
  cover_.add(designFill(design_, {0, 0, 0, 255}));
  inner_.draw(cover_);
  inner_.draw(list);
}

// A picture's line of pixels at the play area's edge drawn across each band
// beside it (and for the background its row at the top and bottom edges
// across the bands above and below): the sky, hills, floor and rail run on
// at their own height, and nothing of the picture (a sun, a cloud) is shown
// a second time.
//  - Each strip samples the picture where the play area's outermost pixel
//    of it does, so the band's first pixel is that pixel drawn on; a picture
//    laid past the play area's edge runs on from that edge, not its own.
//  - Each strip starts at the first whole pixel the picture does not paint
//    in the play area (its clip is rounded to whole pixels; its edge, and a
//    picture's, need not be): no pixel is left to neither side, and none of
//    a translucent picture (the rail's edges) is blended twice. The
//    background's reach one pixel further, under the play area, which
//    paints over them: it is opaque.
void SceneBands::addEdgeStrips(const engine::DrawQuad& picture, const Edges& e, bool background) {
  const engine::AffineTransform& m = picture.transform;
  if (!picture.texture || m.b != 0 || m.c != 0 || m.a == 0 || m.d == 0 || picture.size.width <= 0 ||
      picture.size.height <= 0)
    return;
  const float scale = viewport_.size.width / design_.width;
  const float vx = viewport_.origin.x, vy = viewport_.origin.y;
  // Pixels of the target (y down) and design points (y up), both ways.
  auto pixelX = [&](float x) { return vx + x * scale; };
  auto pixelY = [&](float y) { return vy + (design_.height - y) * scale; };
  auto designX = [&](float px) { return (px - vx) / scale; };
  auto designY = [&](float py) { return design_.height - (py - vy) / scale; };
  // The picture's texture coordinates at a design point (v runs down),
  // held half a texel inside it so that no neighbour is filtered in.
  auto within = [](float t, float a, float b, float half) {
    const float lo = std::min(a, b) + half, hi = std::max(a, b) - half;
    return lo <= hi ? std::clamp(t, lo, hi) : (a + b) * 0.5f;
  };
  const float du = 0.5f / std::max(1.0f, float(picture.texture->width()));
  const float dv = 0.5f / std::max(1.0f, float(picture.texture->height()));
  auto uAt = [&](float x) {
    return within(picture.u0 + (x - m.tx) / (m.a * picture.size.width) * (picture.u1 - picture.u0), picture.u0,
                  picture.u1, du);
  };
  auto vAt = [&](float y) {
    return within(picture.v1 - (y - m.ty) / (m.d * picture.size.height) * (picture.v1 - picture.v0), picture.v0,
                  picture.v1, dv);
  };
  // A strip over target pixels [x0, x1) x [y0, y1), in the bands' units.
  auto strip = [&](float x0, float y0, float x1, float y1, float uLeft, float vTop, float uRight, float vBottom) {
    if (x1 <= x0 || y1 <= y0) return;
    engine::DrawQuad q;
    q.texture = picture.texture;
    q.size = {(x1 - x0) / scale, (y1 - y0) / scale};
    q.transform.tx = x0 / scale;
    q.transform.ty = (e.target.height - y1) / scale;
    q.u0 = uLeft, q.v0 = vTop, q.u1 = uRight, q.v1 = vBottom;
    cover_.add(q);
  };
  const engine::Rect box = m.applyToRect({0, 0, picture.size.width, picture.size.height});
  const float left = pixelX(box.minX()), right = pixelX(box.maxX());
  const float top = pixelY(box.maxY()), bottom = pixelY(box.minY());
  // The first and last whole pixels the picture paints in the play area
  // (a pixel is painted when its centre lies inside).
  const engine::PixelRect& c = e.clip;
  const int first = std::max(c.x, int(std::ceil(left - 0.5f)));
  const int last = std::min(c.x + c.width, int(std::ceil(right - 0.5f))) - 1;
  const int firstRow = std::max(c.y, int(std::ceil(top - 0.5f)));
  const int lastRow = std::min(c.y + c.height, int(std::ceil(bottom - 0.5f))) - 1;
  if (last < first || lastRow < firstRow) return;
  const float under = background ? 1.0f : 0.0f;
  // Beside it, left and right, over the picture's own height.
  const float vTop = picture.v0 + (picture.v1 - picture.v0) * (m.d > 0 ? 0.0f : 1.0f);
  const float vBottom = picture.v0 + (picture.v1 - picture.v0) * (m.d > 0 ? 1.0f : 0.0f);
  const float uFirst = uAt(designX(float(first) + 0.5f)), uLast = uAt(designX(float(last) + 0.5f));
  strip(0, top, float(first) + under, bottom, uFirst, vTop, uFirst, vBottom);
  strip(float(last + 1) - under, top, e.target.width, bottom, uLast, vTop, uLast, vBottom);
  if (!background) return;
  // Above and below, over the picture's own width.
  const float uStart = picture.u0 + (picture.u1 - picture.u0) * (m.a > 0 ? 0.0f : 1.0f);
  const float uEnd = picture.u0 + (picture.u1 - picture.u0) * (m.a > 0 ? 1.0f : 0.0f);
  const float vFirst = vAt(designY(float(firstRow) + 0.5f)), vLast = vAt(designY(float(lastRow) + 0.5f));
  strip(left, 0, right, float(firstRow) + under, uStart, vFirst, uEnd, vFirst);
  strip(left, float(lastRow + 1) - under, right, e.target.height, uStart, vLast, uEnd, vLast);
}

}  // namespace app
