/*
 * Picks from a JSON description of the scene the nodes worth touching, in the order they are
 * listed. Each node must be visible and on the screen, then pass the tests for its kind, and
 * sprites are matched by picture name with the drag rules. A missing box or design size throws,
 * while other missing fields count as hidden, disabled or empty.
 */
#include "tools/monkey/monkey_targets.h"

#include <string_view>

#include "tests/support/screen_map.h"

namespace app {

namespace {

// On a design area of 1024 by 768 a sprite of 512 by 384 is exactly a quarter and already counts
// as background.
constexpr double kBackgroundShare = 0.25;  // of the design area

using plumtoddle::screen_map::kDragRules;

bool startsWith(const std::string& s, std::string_view prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

void classify(const std::string& texture, TouchTarget& t) {
  // The index of the rule is the number that ties sources to goals. The loop does not stop at a
  // match, so with several matching rules the last one counts.
  for (int i = 0; i < int(std::size(kDragRules)); ++i) {
    const auto& rule = kDragRules[i];
    // The matching game's pieces and blanks share a prefix: "_Color_" is a
    // piece, "_Blank_" a blank.
    const bool pairs = rule.source == rule.goal;
    if (startsWith(texture, rule.source) && (!pairs || texture.find("_Color_") != std::string::npos)) t.dragSource = i;
    if (startsWith(texture, rule.goal) && (!pairs || texture.find("_Blank_") != std::string::npos)) t.dragGoal = i;
  }
}

engine::Rect boxOf(const nlohmann::json& node) {
  const auto& b = node.at("box");
  return {b.at(0).get<float>(), b.at(1).get<float>(), b.at(2).get<float>(), b.at(3).get<float>()};
}

std::string textureOf(const nlohmann::json& node) {
  auto t = node.find("texture");
  // A missing picture gives an empty name, which drops a sprite but not a button.
  return t != node.end() && t->is_string() ? t->get<std::string>() : std::string();
}

}  // namespace

std::vector<TouchTarget> touchTargets(const nlohmann::json& scene) {
  std::vector<TouchTarget> out;
  const auto& design = scene.at("design");
  const engine::Rect screen{0, 0, design.at(0).get<float>(), design.at(1).get<float>()};
  const double screenArea = double(screen.size.width) * double(screen.size.height);
  for (const auto& node : scene.at("nodes")) {
    if (!node.value("visible", false)) continue;
    const std::string kind = node.value("kind", "");
    const engine::Rect box = boxOf(node);
    if (box.size.width <= 0 || box.size.height <= 0 || !box.intersectsRect(screen)) continue;
    const std::string texture = textureOf(node);
    TouchTarget t;
    t.box = box;
    if (kind == "menu_item") {
      if (!node.value("enabled", false)) continue;
      t.button = true;
      t.wayOut = plumtoddle::screen_map::isWayOutButton(texture);
    } else if (kind == "sprite") {
      if (node.value("opacity", 0) == 0 || texture.empty()) continue;
      classify(texture, t);
      const double area = double(box.size.width) * double(box.size.height);
      // Needs the result of classify(): a large drop goal stays, while an equally large sprite
      // that is only a source is left out.
      if (area >= kBackgroundShare * screenArea && t.dragGoal < 0) continue;
    } else {
      continue;
    }
    out.push_back(t);
  }
  return out;
}

}  // namespace app
