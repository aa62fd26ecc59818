/*
 * Builds the shared pieces of the grown-ups' layers: veil and panel, multi-line text, and
 * placeholder filling. Text is split at line breaks into separate labels, stacked around the
 * node's own origin, so the caller places the whole block by one position.
 */
#include "game/parts/grownup_overlay.h"

#include <vector>

#include "engine/director.h"
#include "game/parts/design_units.h"

namespace plumtoddle {

namespace {
constexpr engine::Color3B kText{0x3A, 0x2B, 0x4F};
}  // namespace

engine::Sprite* addVeilAndPanel(engine::Layer& layer, float scale) {
  const engine::Size design = engine::Director::get().getWinSize();
  layer.addChild(engine::ColorLayer::create({20, 12, 30, 160}, design.width, design.height));
  auto* panel = layer.addChild(engine::Sprite::create(kGrownupPanel));
  panel->setPosition(designPoint(512, 384));
  panel->setScale(averageScaleTimes(scale));
  return panel;
}

// The old labels are removed first, so it can be called again to replace the text. An empty string
// still gives one empty line.
void GrownupText::setString(const std::string& text) {
  text_ = text;
  removeAllChildren();
  std::vector<std::string> lines;
  for (size_t start = 0;;) {
    const size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  const float lineHeight = fontSize_ * 1.25f;
  // Half the block's height above the centre: three lines at size 20 are 25 apart and sit at 25, 0
  // and -25.
  const float top = lineHeight * static_cast<float>(lines.size() - 1) / 2;
  for (size_t i = 0; i < lines.size(); ++i) {
    auto label = engine::Label::create(lines[i], kGrownupFont, fontSize_, engine::Label::HAlign::Center,
                                       engine::Label::VAlign::Center);
    label->setTextColor(kText);
    label->setPosition({0, top - lineHeight * static_cast<float>(i)});
    addChild(std::move(label));
  }
}

GrownupText* addGrownupText(engine::Node& parent, const std::string& text, float fontSize, double x, double y) {
  auto node = std::make_unique<GrownupText>(fontSize * averageScale());
  node->setPosition(designPoint(x, y));
  node->setString(text);
  return parent.addChild(std::move(node));
}

std::string fillIn(std::string text, const std::string& name, const std::string& value) {
  const std::string key = "{" + name + "}";
  // The search resumes behind the inserted value, so a value that itself contains the key is not
  // replaced again and cannot loop forever.
  for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
    text.replace(at, key.size(), value);
  return text;
}

}  // namespace plumtoddle
