// Shared textures ("pages") holding many small pictures, so that the
// pictures a screen decodes together draw from one texture, and so in few
// draw calls, instead of one texture each. What goes on a page, where, with
// which pixels around it and how it is sampled there is decided here, the
// same for every renderer; a renderer only makes the page textures and
// uploads the blocks it is handed. Pictures are placed on shelves as they
// are decoded; a page lives as long as a picture on it does, and the
// pictures of the next screen go on the newest page with room.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/geometry.h"
#include "engine/picture_scan.h"
#include "engine/services.h"

namespace engine {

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

struct AtlasRules {
  // Pages are this many texels a side (every GLES2 GPU takes 2048)...
  static constexpr int kPageSize = 2048;
  // ...but for the first: software GL clears a page when it makes it (a
  // 2048 page costs llvmpipe about 6.6 ms, a 1024 one 1.7), and the first
  // page is made while the first picture waits. The title's pictures fit
  // in this one.
  static constexpr int kFirstPageSize = 1024;
  // Pictures whose shown part is up to this many texels a side go on pages.
  static constexpr int kMaxSide = 512;
  // Each picture's edge texels are repeated this many times around it, so
  // that filtering at its edge reads what it would read at the clamped edge
  // of a texture of its own, never a neighbour.
  static constexpr int kBorder = 1;
  // A partly transparent picture goes on a page when what shows of it fits.
  // An opaque one (a background, a photo) stays alone: it is large, and
  // drawn unblended, so it would share no run with the pictures around it.
  static bool goesOnPage(const PictureScan& scan);
  // On a page every picture is sampled linearly: the filter is the page's
  // own state, and pictures drawn nearest and linearly would take turns on
  // it and break its batches. Where the plan allows nearest (texel for
  // pixel on whole pixels) linear reads the same texels.
  static bool samplesNearest(bool planned, bool onPage) { return planned && !onPage; }
};

// A page's shelves; a renderer derives its page texture from it.
class AtlasPage {
 public:
  explicit AtlasPage(int size) : size_(size), packer_(size, size) {}
  virtual ~AtlasPage() = default;
  AtlasPage(const AtlasPage&) = delete;
  AtlasPage& operator=(const AtlasPage&) = delete;
  int size() const { return size_; }  // texels a side
  ShelfPacker& packer() { return packer_; }

 private:
  int size_;
  ShelfPacker packer_;
};

// Where a picture lies on its page: its texel (0, 0) at (x, y) of the page
// (only its shown part and the border are there).
struct AtlasPlace {
  int x = 0, y = 0;
  int pictureWidth = 0, pictureHeight = 0;  // the whole picture, in texels
  int pageSize = AtlasRules::kPageSize;     // texels a side of its page
  // The page's texture coordinates of the picture's own (0..1, v down).
  Vec2 pageUv(Vec2 uv) const;
};

// The texels to upload at (x, y) of a page: a picture's shown part with its
// border, width x height RGBA texels, rows from the top.
struct AtlasBlock {
  int x = 0, y = 0, width = 0, height = 0;
  std::vector<uint8_t> pixels;
};

// The shown part `shows` of a picture (`pixels`: RGBA, 4 bytes a texel,
// `pitch` bytes a row) with its edge texels repeated around it, for the
// page spot whose shown part starts at (x, y).
AtlasBlock atlasBlock(const uint8_t* pixels, int pitch, const TexelRect& shows, int x, int y);

class AtlasShelves {
 public:
  // Makes a page of this many texels a side.
  using NewPage = std::function<std::shared_ptr<AtlasPage>(int size)>;
  struct Placed {
    std::shared_ptr<AtlasPage> page;
    AtlasPlace place;
  };
  // A spot for the shown part `shows` of a width x height picture on the
  // newest page with room, else on a new one that `newPage` makes (the
  // first of kFirstPageSize, the others of kPageSize); nullopt
  // when it is too big for a page or no page can be made.
  std::optional<Placed> place(int width, int height, const TexelRect& shows, const NewPage& newPage);
  // Pages made so far (statistics).
  size_t pagesMade() const { return pagesMade_; }

 private:
  std::weak_ptr<AtlasPage> open_;
  size_t pagesMade_ = 0;
};

}  // namespace engine
