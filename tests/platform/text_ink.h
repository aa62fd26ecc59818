// The text of a frame read back from the real renderer, found pixel by
// pixel: the pixels a test marks as ink, in a region of the design area,
// each checked against where the text must stay. Shared by the tests that
// check drawn text against its box (the titles, the exit question).
#pragma once

#include <SDL.h>

#include <algorithm>

namespace plumtoddle_test {

struct Ink {
  int pixels = 0, outside = 0;
  // The ink's extent in design units (origin bottom-left).
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
};

// Scans the pixels of `s` (drawn at `density` pixels a unit, RGBA) from
// design x `x0`..`x1` and y `y0`..`y1` (units, origin bottom-left);
// `isInk(px, py, p)` says whether the pixel at (px, py) (from the top left)
// with channels `p` is text, `inside(x, y)` whether a point in units is
// where text may be.
template <typename IsInk, typename Inside>
Ink findInk(SDL_Surface* s, int density, float x0, float y0, float x1, float y1, IsInk isInk, Inside inside) {
  Ink ink;
  const int h = s->h;
  const int px0 = std::max(0, int(x0 * float(density))), px1 = std::min(s->w, int(x1 * float(density)));
  const int py0 = std::max(0, h - int(y1 * float(density))), py1 = std::min(h, h - int(y0 * float(density)));
  for (int py = py0; py < py1; ++py)
    for (int px = px0; px < px1; ++px) {
      const auto* p = static_cast<const Uint8*>(s->pixels) + py * s->pitch + px * 4;
      if (!isInk(px, py, p)) continue;
      const float x = (float(px) + 0.5f) / float(density), y = (float(h - py) - 0.5f) / float(density);
      ++ink.pixels;
      if (!inside(x, y)) ++ink.outside;
      ink.minX = std::min(ink.minX, x), ink.maxX = std::max(ink.maxX, x);
      ink.minY = std::min(ink.minY, y), ink.maxY = std::max(ink.maxY, y);
    }
  return ink;
}

}  // namespace plumtoddle_test
