/*
 * Shows the left part of a texture, as wide as the percentage says. The content size stays that of
 * the whole texture; only the drawn quad shrinks.
 */
#include <algorithm>

#include "engine/director.h"
#include "engine/draw_list.h"
#include "engine/sprite.h"

namespace engine {

namespace {
const std::string kNoName;
}

std::unique_ptr<LoadingBar> LoadingBar::create(const std::string& file, float percent) {
  auto bar = std::make_unique<LoadingBar>();
  if (!file.empty()) bar->texture_ = Director::get().textures().get(file);
  bar->setContentSize(bar->texture_ ? bar->texture_->size() : Size{});
  bar->setPercent(percent);
  return bar;
}

void LoadingBar::setPercent(float percent) {
  // NaN falls to 0 like any value below the range.
  percent_ = percent >= 0.0f ? std::min(percent, 100.0f) : 0.0f;
}

const std::string& LoadingBar::getTextureName() const { return texture_ ? texture_->name() : kNoName; }

void LoadingBar::draw(DrawList& list, const AffineTransform& world) const {
  if (!texture_ || percent_ <= 0.0f) return;
  const float part = percent_ / 100.0f;
  const Size full = getContentSize();
  DrawQuad q = texturedQuad(texture_.get(), world, {full.width * part, full.height}, getOpacity());
  // The texture range shrinks with the quad, so the image is cut, not squeezed: at 25 percent a
  // 200 wide texture gives a quad 50 wide with u1 at 0.25.
  q.u1 = part;
  list.add(q);
}

}  // namespace engine
