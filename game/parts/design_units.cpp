/*
 * Converts the 1024 x 768 layout grid to the director's window size, which is read again on every
 * call, so nodes placed earlier do not follow a later change of size.
 */
#include "game/parts/design_units.h"

#include "engine/director.h"

namespace plumtoddle {

namespace {
engine::Size designSize() { return engine::Director::get().getWinSize(); }
}  // namespace

engine::Vec2 designPoint(double x, double y) {
  const engine::Size s = designSize();
  return {static_cast<float>(x * s.width / 1024.0), static_cast<float>(y * s.height / 768.0)};
}

float scaleX() { return static_cast<float>(designSize().width / 1024.0); }
float scaleY() { return static_cast<float>(designSize().height / 768.0); }
float averageScale() { return averageScaleTimes(1.0); }
// For a 2048 x 1152 window and factor 0.95: (2 + 1.5) * 0.5 * 0.95 = 1.6625.
float averageScaleTimes(double factor) {
  const engine::Size s = designSize();
  return static_cast<float>((s.width / 1024.0 + s.height / 768.0) * 0.5 * factor);
}

void windowScale(engine::Node& node) { node.setScale(scaleX(), scaleY()); }

std::unique_ptr<engine::Sprite> windowScaledSprite(const std::string& file, double x, double y) {
  auto sprite = engine::Sprite::create(file);
  sprite->setPosition(designPoint(x, y));
  windowScale(*sprite);
  return sprite;
}

}  // namespace plumtoddle
