#include "game/parts/grownup_overlay.h"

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

engine::Label* addGrownupText(engine::Node& parent, const std::string& text, float fontSize, double x, double y) {
  auto label = engine::Label::create(text, kGrownupFont, fontSize * averageScale(), engine::Label::HAlign::Center,
                                     engine::Label::VAlign::Center);
  label->setTextColor(kText);
  label->setPosition(designPoint(x, y));
  return parent.addChild(std::move(label));
}

std::string fillIn(std::string text, const std::string& name, const std::string& value) {
  const std::string key = "{" + name + "}";
  for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
    text.replace(at, key.size(), value);
  return text;
}

}  // namespace plumtoddle
