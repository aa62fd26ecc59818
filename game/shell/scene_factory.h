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

}  // namespace plumtoddle
