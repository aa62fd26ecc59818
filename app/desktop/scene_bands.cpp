#include "app/desktop/scene_bands.h"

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

void SceneBands::draw(const engine::DrawList& list) {
  const engine::Size target = targetSize();
  const bool bands = design_.width > 0 && design_.height > 0 &&
                     (viewport_.size.width + 1.0f < target.width || viewport_.size.height + 1.0f < target.height);
  if (!bands) return inner_.draw(list);

  // The scene's background scaled to cover the target, centred as the play
  // area is, under a pale veil.
  const float scale = std::max(target.width / design_.width, target.height / design_.height);
  const engine::Size covered{design_.width * scale, design_.height * scale};
  const engine::Rect cover{(target.width - covered.width) * 0.5f, (target.height - covered.height) * 0.5f,
                           covered.width, covered.height};
  inner_.setViewport(cover, design_);
  cover_.clear();
  const int background = backgroundQuad(list, design_);
  for (int i = 0; i <= background; ++i) cover_.add(list.quads()[size_t(i)]);
  cover_.add(designFill(design_, {255, 255, 255, background >= 0 ? kVeilAlpha : uint8_t(255)}));
  inner_.draw(cover_);

  // The play area as it always is: on black, then the scene at its fit.
  inner_.setViewport(viewport_, design_);
  cover_.clear();
  cover_.add(designFill(design_, {0, 0, 0, 255}));
  inner_.draw(cover_);
  inner_.draw(list);
}

}  // namespace app
