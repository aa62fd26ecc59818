/*
 * Reserves room for small pictures on shared pages and builds the texels to upload there.
 * AtlasShelves::place asks the open page's ShelfPacker for the shown part plus its border, and the
 * AtlasPlace it returns already accounts for that border. atlasBlock expects the spot where the
 * shown part itself starts and steps back by the border to find the upload corner.
 */
#include "engine/atlas_pages.h"

#include <algorithm>
#include <cstring>

namespace engine {

bool ShelfPacker::place(int w, int h, int& x, int& y) {
  if (w <= 0 || h <= 0 || w > width_ || h > height_) return false;
  // A rectangle too wide for what is left of the shelf closes it for good: with shelfX_ 1000 on a
  // 1024 page, a width of 100 starts a new shelf at x 0, below the tallest rectangle so far.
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

bool AtlasRules::goesOnPage(const PictureScan& scan) {
  return !scan.opaque && scan.kept.width > 0 && scan.kept.height > 0 && scan.kept.width <= kMaxSide &&
         scan.kept.height <= kMaxSide;
}

// x and y may be negative: a shown part at (5, 7) packed in the page's corner with a border of 1
// gives (-4, -6), and the picture's texel 5 still lands on page texel 1.
Vec2 AtlasPlace::pageUv(Vec2 uv) const {
  const float page = float(pageSize);
  return {(float(x) + uv.x * float(pictureWidth)) / page, (float(y) + uv.y * float(pictureHeight)) / page};
}

AtlasBlock atlasBlock(const uint8_t* pixels, int pitch, const TexelRect& shows, int x, int y) {
  constexpr int b = AtlasRules::kBorder;
  AtlasBlock block{x - b, y - b, shows.width + 2 * b, shows.height + 2 * b, {}};
  block.pixels.resize(size_t(block.width) * size_t(block.height) * 4);
  for (int py = 0; py < block.height; ++py) {
    // Border rows clamp to the nearest shown row: for 10 shown rows, block rows 0 and 1 both read
    // row 0, and rows 10 and 11 both read row 9. The shown part must not be empty, or the clamp's
    // bounds would cross.
    const int sy = shows.y + std::clamp(py - b, 0, shows.height - 1);
    const uint8_t* row = pixels + size_t(sy) * size_t(pitch);
    uint8_t* out = block.pixels.data() + size_t(py) * size_t(block.width) * 4;
    for (int i = 0; i < b; ++i) {
      std::memcpy(out + size_t(i) * 4, row + size_t(shows.x) * 4, 4);
      std::memcpy(out + size_t(b + shows.width + i) * 4, row + size_t(shows.x + shows.width - 1) * 4, 4);
    }
    std::memcpy(out + size_t(b) * 4, row + size_t(shows.x) * 4, size_t(shows.width) * 4);
  }
  return block;
}

std::optional<AtlasShelves::Placed> AtlasShelves::place(int width, int height, const TexelRect& shows,
                                                        const NewPage& newPage) {
  if (shows.width <= 0 || shows.height <= 0 || shows.width > AtlasRules::kMaxSide ||
      shows.height > AtlasRules::kMaxSide || shows.x < 0 || shows.y < 0 || shows.x + shows.width > width ||
      shows.y + shows.height > height)
    return std::nullopt;
  constexpr int b = AtlasRules::kBorder;
  const int w = shows.width + 2 * b, h = shows.height + 2 * b;
  // Held weakly, so the shelves keep no page alive; once its last owner lets go, lock() gives null
  // and a new page is made.
  std::shared_ptr<AtlasPage> page = open_.lock();
  int x = 0, y = 0;
  if (!page || !page->packer().place(w, h, x, y)) {
    page = newPage ? newPage(pagesMade_ == 0 ? AtlasRules::kFirstPageSize : AtlasRules::kPageSize) : nullptr;
    if (!page || !page->packer().place(w, h, x, y)) return std::nullopt;
    ++pagesMade_;
    open_ = page;
  }
  // The shown part's top-left lies inside the border; the picture's (0, 0)
  // that far before it.
  return Placed{page, {x + b - shows.x, y + b - shows.y, width, height, page->size()}};
}

}  // namespace engine
