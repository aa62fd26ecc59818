// The scene factory every screen class shares: a new scene holding one new
// instance of the class, added only when its set-up succeeds.
#pragma once

#include <memory>
#include <string>

#include "engine/layer.h"
#include "engine/sprite.h"

namespace plumtoddle {

// A new instance of the layer class L, set up; nullptr when its set-up fails.
template <class L>
std::unique_ptr<L> createLayerWith() {
  auto layer = std::make_unique<L>();
  if (!layer->init()) return nullptr;
  return layer;
}

template <class L>
std::unique_ptr<engine::Scene> createSceneWith() {
  auto scene = engine::Scene::create();
  if (auto layer = createLayerWith<L>()) scene->addChild(std::move(layer), 0);
  return scene;
}

// Design-unit helpers: a point on the 1024 x 768 grid placed in the design
// size, and the scale factors. Products are taken in double and narrowed.
engine::Vec2 designPoint(double x, double y);
float scaleX();        // W / 1024
float scaleY();        // H / 768
float averageScale();  // (W / 1024 + H / 768) * 0.5
// The average scale times `factor`, taken in double precision and narrowed once.
float averageScaleTimes(double factor);
// Sets the window scale (W / 1024, H / 768) on a node.
void windowScale(engine::Node& node);
// A sprite of `file` at the design point (x, y), window-scaled.
std::unique_ptr<engine::Sprite> windowScaledSprite(const std::string& file, double x, double y);

}  // namespace plumtoddle
