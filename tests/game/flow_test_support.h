// Helpers of the stage-flow tests: where a node stands on screen, and the
// gestures the child makes with it. Points are always taken from the real
// node boxes, so the tests follow the pictures' sizes.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/node.h"

namespace plumtoddle::testing {

// The node's bounding box carried into scene coordinates.
inline engine::Rect sceneBox(const engine::Node* node) {
  const engine::Node* parent = node->getParent();
  const engine::Rect box = node->getBoundingBox();
  return parent ? parent->getNodeToWorldTransform().applyToRect(box) : box;
}

inline engine::Vec2 centreOf(const engine::Rect& r) {
  return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
}

// The centre of the node's box in scene coordinates.
inline engine::Vec2 sceneCentre(const engine::Node* node) { return centreOf(sceneBox(node)); }

// The "file" (or another field) of every recorded event of a list.
inline std::vector<std::string> fieldOf(const std::vector<nlohmann::json>& events, const char* field) {
  std::vector<std::string> out;
  for (const auto& e : events) out.push_back(e.value(field, std::string()));
  return out;
}

}  // namespace plumtoddle::testing
