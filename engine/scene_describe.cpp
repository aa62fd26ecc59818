/*
 * Turns the running scene into a flat JSON snapshot. describeRunningScene takes the global state
 * from the Director, then walks the scene and appends one describeNode object per node. Each of
 * those holds the fields common to all nodes plus the few that addKindFields adds for certain
 * kinds.
 */
#include "engine/scene_describe.h"

#include <string>

#include "engine/director.h"
#include "engine/json_number.h"
#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"
#include "engine/tree_walk.h"

namespace engine {

namespace {

// `kind()` names the concrete class, so the casts below are exact.
void addKindFields(const Node& node, nlohmann::json& out) {
  // The static_casts rest on these strings alone, so a class returning one of them must derive
  // from the type cast to here. Other kinds add no fields.
  const std::string_view kind = node.kind();
  if (kind == "sprite") {
    out["texture"] = static_cast<const Sprite&>(node).getTextureName();
  } else if (kind == "menu_item") {
    const auto& item = static_cast<const MenuItemImage&>(node);
    out["texture"] = item.getTextureName();
    const auto* menu = dynamic_cast<const Menu*>(node.getParent());
    // An enabled item inside a disabled menu reports false; an item whose parent is not a Menu is
    // judged by its own flag.
    out["enabled"] = item.isEnabled() && (!menu || menu->isEnabled());
  } else if (kind == "loading_bar") {
    const auto& bar = static_cast<const LoadingBar&>(node);
    out["texture"] = bar.getTextureName();
    out["percent"] = jsonFloat(bar.getPercent());
  } else if (kind == "label") {
    out["text"] = static_cast<const Label&>(node).getString();
  } else if (kind == "particles") {
    out["file"] = static_cast<const ParticleSystem&>(node).getFile();
  }
}

}  // namespace

nlohmann::json describeNode(const Node& node) {
  nlohmann::json out;
  out["id"] = node.id();
  // The parent's id lets a reader rebuild the tree from the flat list; null marks a node without a
  // parent.
  out["parent"] = node.getParent() ? nlohmann::json(node.getParent()->id()) : nlohmann::json(nullptr);
  out["kind"] = std::string(node.kind());
  const std::string_view cls = node.className();
  if (!cls.empty() && node.kind() != "scene") out["class"] = std::string(cls);
  addKindFields(node, out);
  out["x"] = jsonFloat(node.getPositionX());
  out["y"] = jsonFloat(node.getPositionY());
  // The content rectangle under the node-to-scene transform.
  const Size size = node.getContentSize();
  const Rect box = node.getNodeToWorldTransform().applyToRect({0, 0, size.width, size.height});
  out["box"] = {jsonFloat(box.origin.x), jsonFloat(box.origin.y), jsonFloat(box.size.width),
                jsonFloat(box.size.height)};
  out["sx"] = jsonFloat(node.getScaleX());
  out["sy"] = jsonFloat(node.getScaleY());
  out["rotation"] = jsonFloat(node.getRotation());
  out["opacity"] = node.getOpacity();
  out["visible"] = isVisibleWithAncestors(node);
  out["tag"] = node.getTag();
  out["z"] = node.getLocalZOrder();
  out["actions"] = node.getNumberOfRunningActions();
  return out;
}

nlohmann::json describeRunningScene() {
  Director& director = Director::get();
  const Scene* scene = director.getRunningScene();
  nlohmann::json out;
  out["time"] = director.getTime();
  out["scene"] = scene ? nlohmann::json(std::string(scene->className())) : nlohmann::json(nullptr);
  out["transition"] = director.isInTransition();
  out["input"] = director.isInputEnabled();
  out["design"] = {jsonFloat(director.getWinSize().width), jsonFloat(director.getWinSize().height)};
  // Made an array explicitly, because a default json value is null: with no running scene, "nodes"
  // is still an empty list.
  nlohmann::json nodes = nlohmann::json::array();
  if (scene) forEachInDrawingOrder(*scene, [&](const Node& n) { nodes.push_back(describeNode(n)); });
  out["nodes"] = std::move(nodes);
  return out;
}

}  // namespace engine
