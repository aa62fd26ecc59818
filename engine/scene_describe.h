// The running scene as JSON, as the automation driver's `scene` command
// shows it.
#pragma once

#include <nlohmann/json.hpp>

namespace engine {

class Node;

// {"scene", "transition", "input", "design", "time", "nodes": [...]} with every
// node in drawing order: id, parent, kind, class, texture, text, percent,
// file, x, y, box (scene coordinates), sx, sy, rotation, opacity, visible
// (with all ancestors), tag, z, enabled (menu items), actions.
nlohmann::json describeRunningScene();
nlohmann::json describeNode(const Node& node);

}  // namespace engine
