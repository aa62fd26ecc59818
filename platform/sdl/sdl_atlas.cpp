/*
 * Packs small pictures into shared texture pages, so that several can be drawn from one texture.
 * add() tries the open page first and starts a new one when the piece does not fit. Each piece is
 * stored with a repeated one-pixel border, and the returned spot points inside that border.
 */
#include "platform/sdl/sdl_atlas.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/log.h"

namespace platform {

// Fills shelves from left to right and never goes back to a closed one. On a page 100 wide, 60 x
// 20 lands at (0, 0); 50 x 10 would reach 110, so it opens the next shelf at (0, 20).
bool ShelfPacker::place(int w, int h, int& x, int& y) {
  if (w <= 0 || h <= 0 || w > width_ || h > height_) return false;
  if (shelfX_ + w > width_) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h > height_) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

AtlasPage::~AtlasPage() {
  if (texture_ && life_ && life_->alive) SDL_DestroyTexture(texture_);
}

std::shared_ptr<AtlasPage> SdlAtlas::newPage() {
  if (!life_ || !life_->alive) return nullptr;
  SDL_Texture* t =
      SDL_CreateTexture(life_->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kPageSize, kPageSize);
  if (!t) {
    static bool logged = false;
    if (!logged) engine::logLine(std::string("pictures: no atlas page: ") + SDL_GetError());
    logged = true;
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  ++pagesMade_;
  return std::make_shared<AtlasPage>(t, kPageSize, life_);
}

std::optional<AtlasSpot> SdlAtlas::add(const SDL_Surface* rgba, const SDL_Rect& part) {
  if (part.w <= 0 || part.h <= 0 || part.w > kMaxSide || part.h > kMaxSide) return std::nullopt;
  const int w = part.w + 2, h = part.h + 2;  // with the repeated edge
  // open_ does not keep its page alive; once the last owner is gone, lock() gives null and a new
  // page is made.
  std::shared_ptr<AtlasPage> page = open_.lock();
  int x = 0, y = 0;
  if (!page || !page->packer().place(w, h, x, y)) {
    page = newPage();
    if (!page || !page->packer().place(w, h, x, y)) return std::nullopt;
    open_ = page;
  }
  // The part and a frame of one pixel that repeats its edge.
  std::vector<uint32_t> pixels(size_t(w) * size_t(h));
  const auto* src = static_cast<const uint8_t*>(rgba->pixels);
  for (int py = 0; py < h; ++py) {
    // For a part 3 rows high, py 0 to 4 reads rows 0, 0, 1, 2, 2, so filtering at the edge meets
    // the picture's own colour, not a neighbour's.
    const int sy = part.y + std::clamp(py - 1, 0, part.h - 1);
    const auto* row = reinterpret_cast<const uint32_t*>(src + sy * rgba->pitch);
    uint32_t* out = pixels.data() + size_t(py) * size_t(w);
    out[0] = row[part.x];
    std::memcpy(out + 1, row + part.x, size_t(part.w) * 4);
    out[w - 1] = row[part.x + part.w - 1];
  }
  const SDL_Rect where{x, y, w, h};
  if (SDL_UpdateTexture(page->texture(), &where, pixels.data(), w * 4) != 0) return std::nullopt;
  return AtlasSpot{page, x + 1, y + 1};
}

}  // namespace platform
