/*
 * Gives the atlas pages their GL textures. GlesAtlas asks the shelves for a page and a place, then
 * has the page copy the block in; the page makes its texture on first use. Each page lists itself
 * in the shared life_, through which it forgets its name after a lost context and learns whether
 * GL may still be called.
 */
#include "platform/gles/gles_atlas.h"

#include "engine/log.h"
#include "platform/gles/gles_texture.h"

namespace platform {

GlesAtlasPage::GlesAtlasPage(int size, std::shared_ptr<GlesContextLife> life)
    : engine::AtlasPage(size), life_(std::move(life)) {
  // The set holds a plain pointer, so the destructor has to take it out again.
  life_->objects.insert(this);
}

GlesAtlasPage::~GlesAtlasPage() {
  life_->objects.erase(this);
  if (texture_ && life_->alive) glDeleteTextures(1, &texture_);
}

void GlesAtlasPage::forgetGl() {
  texture_ = 0;
  filter_ = GL_LINEAR;
}

GLuint GlesAtlasPage::handle() {
  if (texture_ || !life_->alive) return texture_;
  texture_ = createGlTexture(size(), size(), nullptr, GL_LINEAR);
  filter_ = GL_LINEAR;
  if (!texture_) {
    static bool logged = false;
    if (!logged) engine::logLine("renderer: cannot make an atlas page of " + std::to_string(size()) + " texels a side");
    logged = true;
  }
  return texture_;
}

bool GlesAtlasPage::upload(const engine::AtlasBlock& block) {
  if (!handle()) return false;
  // Errors left by earlier calls are read away, so the check at the end answers for this upload
  // alone.
  while (glGetError() != GL_NO_ERROR) {
  }
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, block.x, block.y, block.width, block.height, GL_RGBA, GL_UNSIGNED_BYTE,
                  block.pixels.data());
  return glGetError() == GL_NO_ERROR;
}

std::optional<GlesAtlasSpot> GlesAtlas::add(const std::vector<uint8_t>& pixels, int width, int height,
                                            const engine::TexelRect& shows) {
  if (!life_->alive) return std::nullopt;
  const auto placed =
      shelves_.place(width, height, shows, [this](int size) { return std::make_shared<GlesAtlasPage>(size, life_); });
  if (!placed) return std::nullopt;
  GlesAtlasSpot spot{std::static_pointer_cast<GlesAtlasPage>(placed->page), placed->place};
  if (!uploadAgain(spot, pixels, width, shows)) return std::nullopt;
  return spot;
}

bool GlesAtlas::uploadAgain(const GlesAtlasSpot& spot, const std::vector<uint8_t>& pixels, int width,
                            const engine::TexelRect& shows) {
  // A place of (100, 50) with a shown part starting at (3, 2) puts the block's corner at (103,
  // 52).
  return spot.page->upload(
      engine::atlasBlock(pixels.data(), width * 4, shows, spot.place.x + shows.x, spot.place.y + shows.y));
}

}  // namespace platform
