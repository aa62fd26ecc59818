// Walks a tree in drawing order: children of negative z-order, then the node,
// then the other children (z-order, ties by order of adding).
#pragma once

#include "engine/node.h"

namespace engine {

template <class F>
void forEachInDrawingOrder(const Node& node, F&& visit) {
  const auto& children = node.getChildren();
  size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) forEachInDrawingOrder(*children[i], visit);
  visit(node);
  for (; i < children.size(); ++i) forEachInDrawingOrder(*children[i], visit);
}

// True when the node and all its ancestors are visible.
inline bool isVisibleWithAncestors(const Node& node) {
  for (const Node* n = &node; n; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  return true;
}

}  // namespace engine
