// Shared textures ("pages") holding many small pictures, so that the
// pictures a screen decodes together draw from one texture instead of one
// each. Pictures are placed on shelves as they are decoded; a page lives as
// long as a picture on it does, and the pictures of the next screen go on
// the newest page with room.
#pragma once

#include <memory>
#include <optional>

#include <SDL.h>

#include "platform/sdl/sdl_display.h"

namespace platform {

// Rows of rectangles, left to right, each row as high as its tallest.
class ShelfPacker {
 public:
  ShelfPacker(int width, int height) : width_(width), height_(height) {}
  // Where a w x h rectangle goes; false when the page has no room left.
  bool place(int w, int h, int& x, int& y);

 private:
  int width_, height_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

class AtlasPage {
 public:
  AtlasPage(SDL_Texture* texture, int size, std::shared_ptr<RendererLife> life)
      : texture_(texture), size_(size), packer_(size, size), life_(std::move(life)) {}
  ~AtlasPage();
  AtlasPage(const AtlasPage&) = delete;
  AtlasPage& operator=(const AtlasPage&) = delete;
  SDL_Texture* texture() const { return texture_; }
  int size() const { return size_; }
  ShelfPacker& packer() { return packer_; }

 private:
  SDL_Texture* texture_;
  int size_;
  ShelfPacker packer_;
  std::shared_ptr<RendererLife> life_;
};

// Where a picture's part went: its top-left pixel is at (x, y) on the page.
struct AtlasSpot {
  std::shared_ptr<AtlasPage> page;
  int x = 0, y = 0;
};

class SdlAtlas {
 public:
  // Pictures up to this many pixels on a side go on pages; bigger ones keep
  // a texture of their own.
  static constexpr int kMaxSide = 512;
  static constexpr int kPageSize = 2048;

  explicit SdlAtlas(std::shared_ptr<RendererLife> life) : life_(std::move(life)) {}
  // Copies `part` of `rgba` (an RGBA32 surface) onto a page with its edge
  // pixels repeated once around it, so that filtering at its edge reads
  // what it would read at the edge of a texture of its own. nullopt when it
  // is too big or no page can be made.
  std::optional<AtlasSpot> add(const SDL_Surface* rgba, const SDL_Rect& part);
  // Pages made so far (statistics).
  size_t pagesMade() const { return pagesMade_; }

 private:
  std::shared_ptr<AtlasPage> newPage();

  std::shared_ptr<RendererLife> life_;
  std::weak_ptr<AtlasPage> open_;
  size_t pagesMade_ = 0;
};

}  // namespace platform
