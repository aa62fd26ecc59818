// What a picture's pixels say about how it may be drawn: whether every
// pixel is opaque, and the part of it that must be drawn at all.
#pragma once

#include <SDL.h>

namespace platform {

struct PictureScan {
  bool opaque = false;
  // The pixels that must be drawn: every pixel with some alpha and one pixel
  // around them (a filtered sample next to a visible pixel reads it), within
  // the picture. Empty (w or h 0) when every pixel is fully transparent.
  SDL_Rect kept{0, 0, 0, 0};
  // The largest rectangle of opaque pixels, less one pixel on each side (a
  // filtered sample at its edge reads the pixels beside it; an opaque
  // picture keeps its whole self); only looked for
  // in pictures of at least kCoreMinSide pixels a side, and kept only when
  // it is as big. Empty when there is none.
  SDL_Rect core{0, 0, 0, 0};
  static constexpr int kCoreMinSide = 64;
};

// `rgba` is an RGBA32 surface.
PictureScan scanPicture(const SDL_Surface* rgba);

}  // namespace platform
