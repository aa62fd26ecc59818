/*
 * Goes through the scene description's node list once and turns each visible node whose box has
 * area and meets the design rectangle into a touch target, in list order; menu items then need
 * their enabled flag, sprites a picture, some opacity and a small enough box.
 */
#include "app/monkey_targets.h"

#include <string>

namespace app {

namespace {

constexpr double kBackgroundShare = 0.25;  // of the design area

// at() throws when the box is missing or has fewer than four numbers, while the flags read with
// value() fall back to defaults.
engine::Rect boxOf(const nlohmann::json& node) {
  const auto& b = node.at("box");
  return {b.at(0).get<float>(), b.at(1).get<float>(), b.at(2).get<float>(), b.at(3).get<float>()};
}

bool hasPicture(const nlohmann::json& node) {
  auto t = node.find("texture");
  return t != node.end() && t->is_string() && !t->get<std::string>().empty();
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
    if (kind == "menu_item") {
      if (node.value("enabled", false)) out.push_back({box, true});
    } else if (kind == "sprite") {
      const double area = double(box.size.width) * double(box.size.height);
      // The whole box counts, even the part off the screen, and the limit is strict: on a 1024 x
      // 768 design a 512 x 384 sprite is exactly a quarter and is left out.
      if (node.value("opacity", 0) > 0 && hasPicture(node) && area < kBackgroundShare * screenArea)
        out.push_back({box, false});
    }
  }
  return out;
}

}  // namespace app
