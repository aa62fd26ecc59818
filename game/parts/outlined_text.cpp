/*
 * Draws outlined text by stacking nine labels in one holder node: eight shifted copies in the
 * outline colour and the fill above them. All offsets are in the holder's own units, and the
 * holder alone is scaled and placed, so outline and fill keep their proportions.
 */
#include "game/parts/outlined_text.h"

#include "game/parts/design_units.h"

namespace plumtoddle {

namespace {

constexpr const char* kFont = "Marker Felt.ttf";
constexpr engine::Color3B kFill{255, 255, 255};
constexpr engine::Color3B kOutline{58, 43, 79};  // #3A2B4F
constexpr float kOutlineShare = 0.06f;           // outline width per unit of font size

std::unique_ptr<engine::Label> letterLabel(const std::string& text, float fontSize, engine::Color3B colour) {
  auto label =
      engine::Label::create(text, kFont, fontSize, engine::Label::HAlign::Center, engine::Label::VAlign::Center);
  label->setTextColor(colour);
  return label;
}

}  // namespace

OutlinedText addOutlinedText(engine::Node& parent, const std::string& text, float fontSize, float x, float y, int z) {
  auto holder = engine::Node::create();
  auto fill = letterLabel(text, fontSize, kFill);
  const engine::Size size = fill->getContentSize();
  holder->setContentSize(size);
  holder->setAnchorPoint({0.5f, 0.5f});
  // At font size 120 the copies are shifted by 7.2 units.
  const float w = kOutlineShare * fontSize;
  const engine::Vec2 centre{size.width / 2, size.height / 2};
  // The diagonals use 0.7 so their length, about 0.99, nearly equals that of the straight steps
  // and the outline stays even.
  static constexpr float kDirections[8][2] = {{1, 0},  {0.7f, 0.7f},   {0, 1},  {-0.7f, 0.7f},
                                              {-1, 0}, {-0.7f, -0.7f}, {0, -1}, {0.7f, -0.7f}};
  for (const auto& d : kDirections) {
    auto copy = letterLabel(text, fontSize, kOutline);
    copy->setPosition({centre.x + d[0] * w, centre.y + d[1] * w});
    holder->addChild(std::move(copy), 0);
  }
  fill->setPosition(centre);
  OutlinedText result;
  // Child order 1 keeps the fill above the copies at 0.
  result.fill = holder->addChild(std::move(fill), 1);
  windowScale(*holder);
  holder->setPosition(designPoint(x, y));
  result.node = parent.addChild(std::move(holder), z);
  return result;
}

}  // namespace plumtoddle
