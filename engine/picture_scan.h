// What a decoded picture's pixels say about how it may be drawn: whether
// every pixel is opaque, the part of it that must be drawn at all, and its
// opaque core. Every platform scans its pictures this one way.
#pragma once

#include <cstdint>

#include "engine/services.h"

namespace engine {

struct PictureScan {
  bool opaque = false;
  // The pixels that must be drawn: every pixel with some alpha and one pixel
  // around them (a filtered sample next to a visible pixel reads it), within
  // the picture. Empty when every pixel is fully transparent.
  TexelRect kept;
  // The largest rectangle of opaque pixels, less one pixel on each side (a
  // filtered sample at its edge reads the pixels beside it; an opaque
  // picture keeps its whole self); only looked for in pictures of at least
  // kCoreMinSide pixels a side, and kept only when it is as big. Empty when
  // there is none.
  TexelRect core;
  static constexpr int kCoreMinSide = 64;
};

// `rgba`: straight-alpha RGBA pixels, 8 bits a channel, rows from the top,
// `pitch` bytes apart.
PictureScan scanPicture(const uint8_t* rgba, int width, int height, int pitch);

}  // namespace engine
