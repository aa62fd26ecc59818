/*
 * Reads the alpha byte of every pixel once to learn whether a picture is wholly opaque and which
 * rectangle bounds its visible pixels.
 */
#include "platform/sdl/picture_scan.h"

#include <algorithm>
#include <cstdint>

namespace platform {

PictureScan scanPicture(const SDL_Surface* rgba) {
  PictureScan scan;
  const int w = rgba->w, h = rgba->h;
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  bool opaque = true;
  for (int y = 0; y < h; ++y) {
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
    int first = -1, last = -1;
    for (int x = 0; x < w; ++x) {
      const uint8_t a = row[x * 4 + 3];
      if (a != 255) opaque = false;
      if (a != 0) {
        if (first < 0) first = x;
        last = x;
      }
    }
    if (first < 0) continue;
    x0 = std::min(x0, first);
    x1 = std::max(x1, last);
    y0 = std::min(y0, y);
    y1 = y;
  }
  scan.opaque = opaque && w > 0 && h > 0;
  if (x1 < 0) return scan;
  // Widens the bounds by a pixel within the picture: visible columns 3 to 5 of 10 become 2 to 6, a
  // width of 6 - 2 + 1 = 5.
  x0 = std::max(0, x0 - 1);
  y0 = std::max(0, y0 - 1);
  x1 = std::min(w - 1, x1 + 1);
  y1 = std::min(h - 1, y1 + 1);
  scan.kept = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  return scan;
}

}  // namespace platform
