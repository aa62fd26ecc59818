#include "app/setup/scene_bands.h"

#include <algorithm>

namespace app {

namespace {

// A filled rectangle over the whole design area.
engine::DrawQuad designFill(engine::Size design, engine::Color4B color) {
  engine::DrawQuad q;
  q.size = design;
  q.color = color;
  return q;
}

// The scene's background: its first picture that covers the whole design
// area (buttons and toys are never enlarged into the bands, where they
// could not be touched). -1 when it has none.
int backgroundQuad(const engine::DrawList& list, engine::Size design) {
  const auto& quads = list.quads();
  for (size_t i = 0; i < quads.size(); ++i) {
    const engine::DrawQuad& q = quads[i];
    if (!q.texture || q.color.a < 255) continue;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (engine::Vec2 c : {engine::Vec2{0, 0}, {q.size.width, 0}, {q.size.width, q.size.height}, {0, q.size.height}}) {
      const engine::Vec2 p = q.transform.apply(c);
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    constexpr float slack = 2.0f;
    if (x0 <= slack && y0 <= slack && x1 >= design.width - slack && y1 >= design.height - slack) return int(i);
  }
  return -1;
}

// A picture laid straight across the whole width of the design area.
bool spansTheWidth(const engine::DrawQuad& q, engine::Size design) {
  if (!q.texture || q.color.a == 0 || q.transform.b != 0 || q.transform.c != 0) return false;
  const engine::Rect box = q.transform.applyToRect({0, 0, q.size.width, q.size.height});
  constexpr float slack = 2.0f;
  return box.minX() <= slack && box.maxX() >= design.width - slack;
}

// A translucent fill over the whole design area: a veil under a question
// or a popup (a transparent layer that only carries others is none).
bool isVeil(const engine::DrawQuad& q, engine::Size design) {
  if (q.texture || q.color.a == 0 || q.color.a == 255) return false;
  const engine::Rect box = q.transform.applyToRect({0, 0, q.size.width, q.size.height});
  constexpr float slack = 2.0f;
  return box.minX() <= slack && box.minY() <= slack && box.maxX() >= design.width - slack &&
         box.maxY() >= design.height - slack;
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
    // span the play area (two units), and a pixel more.
    const bool beside = viewport_.size.width + 1.0f < target.width;
    const bool aboveAndBelow = viewport_.size.height + 1.0f < target.height;
    const float margin = 2.0f * viewport_.size.width / design_.width + 1.0f;
    const float x0 = viewport_.origin.x + margin, x1 = viewport_.origin.x + viewport_.size.width - margin;
    const float y0 = viewport_.origin.y + margin, y1 = viewport_.origin.y + viewport_.size.height - margin;
    for (const engine::PixelRect& a : areas) {
      if (beside && (float(a.x) <= x0 || float(a.x + a.width) >= x1)) return;
      if (aboveAndBelow && (float(a.y) <= y0 || float(a.y + a.height) >= y1)) return;
    }
  }
  inner_.limitTo(areas);
}

void SceneBands::draw(const engine::DrawList& list) {
  const engine::Size target = targetSize();
  if (!hasBands(target)) return inner_.draw(list);

  // The bands are drawn at the play area's own scale, in units of a design
  // area as large as the whole target, with the play area at `at`: what
  // crosses the play area's edge goes on at the same height.
  const float scale = viewport_.size.width / design_.width;
  const engine::Size whole{target.width / scale, target.height / scale};
  const engine::Vec2 at{viewport_.origin.x / scale,
                        (target.height - viewport_.origin.y - viewport_.size.height) / scale};
  inner_.setViewport({0, 0, target.width, target.height}, whole);
  cover_.clear();
  const int background = backgroundQuad(list, design_);
  if (background >= 0) {
    addEdgeStrips(list.quads()[size_t(background)], at, whole, true);
    // What runs from edge to edge over it runs on too, in order: the rail,
    // a popup's shade.
    for (size_t i = size_t(background + 1); i < list.quads().size(); ++i)
      if (spansTheWidth(list.quads()[i], design_)) addEdgeStrips(list.quads()[i], at, whole, false);
  } else {
    cover_.add(designFill(whole, {255, 255, 255, 255}));
  }
  // A veil laid over the whole scene (the exit question's, a popup's) is
  // laid over the bands as well.
  for (size_t i = size_t(background + 1); i < list.quads().size(); ++i)
    if (isVeil(list.quads()[i], design_)) cover_.add(designFill(whole, list.quads()[i].color));
  inner_.draw(cover_);

  // The play area as it always is: on black, then the scene at its fit.
  inner_.setViewport(viewport_, design_);
  cover_.clear();
  cover_.add(designFill(design_, {0, 0, 0, 255}));
  inner_.draw(cover_);
  inner_.draw(list);
}

// A picture's outermost column of pixels drawn across each band beside it
// (and for the background its outermost row across the bands above and
// below): the sky, hills, floor and rail run on at their own height, and
// nothing of the picture (a sun, a cloud) is shown a second time.
void SceneBands::addEdgeStrips(const engine::DrawQuad& background, engine::Vec2 at, engine::Size whole,
                               bool aboveAndBelow) {
  if (!background.texture) return;
  const engine::Rect box = background.transform.applyToRect({0, 0, background.size.width, background.size.height});
  // Half a unit of the picture: its edge pixel, at either density.
  const float du = 0.5f / std::max(1.0f, float(background.texture->width()));
  const float dv = 0.5f / std::max(1.0f, float(background.texture->height()));
  auto strip = [&](engine::Rect where, float u0, float v0, float u1, float v1) {
    if (where.size.width <= 0 || where.size.height <= 0) return;
    engine::DrawQuad q;
    q.texture = background.texture;
    q.size = where.size;
    q.transform.tx = where.origin.x;
    q.transform.ty = where.origin.y;
    q.u0 = u0, q.v0 = v0, q.u1 = u1, q.v1 = v1;
    cover_.add(q);
  };
  const float left = at.x + box.minX(), right = at.x + box.maxX();
  const float bottom = at.y + box.minY(), top = at.y + box.maxY();
  const float u0 = background.u0, u1 = background.u1, v0 = background.v0, v1 = background.v1;
  // Beside it left and right, then above and below (v runs down, y up).
  strip({0, bottom, left, top - bottom}, u0, v0, u0 + du, v1);
  strip({right, bottom, whole.width - right, top - bottom}, u1 - du, v0, u1, v1);
  if (!aboveAndBelow) return;
  strip({0, top, whole.width, whole.height - top}, u0, v0, u1, v0 + dv);
  strip({0, 0, whole.width, bottom}, u0, v1 - dv, u1, v1);
}

}  // namespace app
