#include <optional>

#include "engine/director.h"
#include "engine/draw_list.h"
#include "engine/log.h"
#include "engine/sprite.h"

namespace engine {

std::unique_ptr<Label> Label::create(const std::string& text, const std::string& fontFile, float fontSize, HAlign h,
                                     VAlign v) {
  auto label = std::make_unique<Label>();
  label->text_ = text;
  label->font_ = fontFile;
  label->fontSize_ = fontSize;
  label->hAlign_ = h;
  label->vAlign_ = v;
  label->rerender();
  return label;
}

void Label::setString(const std::string& text) {
  // The texture check lets a label whose last rendering gave nothing try again with the same text.
  if (text == text_ && texture_) return;
  text_ = text;
  rerender();
}

void Label::setTextColor(Color3B c) {
  if (c == color_) return;
  color_ = c;
  rerender();
}

void Label::rerender() {
  texture_.reset();
  Director& director = Director::get();
  FontRenderer* fonts = director.fonts();
  std::optional<std::string> path = director.assets().resolve(font_);
  // Drawn at the pictures' density, so text is as sharp as the 2x pictures
  // beside it; its size in units, and so the layout, does not change.
  if (fonts && path && !text_.empty())
    texture_ = fonts->render(*path, fontSize_, text_, color_, director.assets().pictureDensity());
  // Content size is the rendered text's size; no text, no size.
  setContentSize(texture_ ? texture_->size() : Size{});
}

void Label::draw(DrawList& list, const AffineTransform& world) const {
  if (!texture_) return;
  list.add(texturedQuad(texture_.get(), world, getContentSize(), getOpacity()));
}

}  // namespace engine
