/*
 * Uploads the part of a picture that shows onto a texture page. add() gets a place from the
 * shelves, handing them newPage() to make pages with, then builds the block and copies it into
 * that page's texture.
 */
#include "platform/sdl/sdl_atlas.h"

#include "engine/log.h"

namespace platform {

SdlAtlasPage::~SdlAtlasPage() {
  // Destroying an SDL renderer frees its textures too, so a page that outlives it must not free
  // its own again.
  if (texture_ && life_ && life_->alive) SDL_DestroyTexture(texture_);
}

std::shared_ptr<SdlAtlasPage> SdlAtlas::newPage(int size) {
  if (!life_ || !life_->alive) return nullptr;
  SDL_Texture* t = SDL_CreateTexture(life_->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, size, size);
  if (!t) {
    static bool logged = false;
    if (!logged) engine::logLine(std::string("pictures: no atlas page: ") + SDL_GetError());
    logged = true;
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return std::make_shared<SdlAtlasPage>(size, t, life_);
}

std::optional<AtlasSpot> SdlAtlas::add(const SDL_Surface* rgba, const engine::TexelRect& shows) {
  const auto placed = shelves_.place(rgba->w, rgba->h, shows, [this](int size) { return newPage(size); });
  if (!placed) return std::nullopt;
  // The place is where texel (0, 0) lies, so the block is offset by `shows`: place.x 100 and
  // shows.x 10 give 110.
  const engine::AtlasBlock block = engine::atlasBlock(static_cast<const uint8_t*>(rgba->pixels), rgba->pitch, shows,
                                                      placed->place.x + shows.x, placed->place.y + shows.y);
  auto page = std::static_pointer_cast<SdlAtlasPage>(placed->page);
  const SDL_Rect where{block.x, block.y, block.width, block.height};
  if (SDL_UpdateTexture(page->texture(), &where, block.pixels.data(), block.width * 4) != 0) return std::nullopt;
  return AtlasSpot{std::move(page), placed->place};
}

}  // namespace platform
