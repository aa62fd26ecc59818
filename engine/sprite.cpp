/*
 * Shows a shared texture as a node: changing the texture resets the content size to match, and
 * each draw adds one quad of the current content size, or nothing without a texture.
 */
#include "engine/sprite.h"

#include "engine/director.h"
#include "engine/draw_list.h"

namespace engine {

namespace {
// Has static lifetime because getTextureName returns it by reference.
const std::string kNoName;
}

std::unique_ptr<Sprite> Sprite::create(const std::string& file) {
  auto sprite = std::make_unique<Sprite>();
  if (!file.empty()) sprite->setTexture(file);
  return sprite;
}

void Sprite::setTexture(const std::string& file) {
  setTexture(file.empty() ? nullptr : Director::get().textures().get(file));
}

void Sprite::setTexture(std::shared_ptr<Texture> texture) {
  texture_ = std::move(texture);
  setContentSize(texture_ ? texture_->size() : Size{});
}

const std::string& Sprite::getTextureName() const { return texture_ ? texture_->name() : kNoName; }

void Sprite::draw(DrawList& list, const AffineTransform& world) const {
  if (!texture_) return;
  list.add(texturedQuad(texture_.get(), world, getContentSize(), getOpacity(),
                        additive_ ? BlendMode::Additive : BlendMode::Normal));
}

}  // namespace engine
