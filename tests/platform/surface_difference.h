// How two RGBA32 surfaces of the same size differ, colour channels only:
// the largest difference of a channel, where it is, and how many pixels
// differ by more than a tolerance.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace plumtoddle_test {

struct SurfaceDifference {
  int worst = 0;
  long differing = 0;  // pixels off by more than the tolerance in some channel
  int x = 0, y = 0;    // where the worst one is
};

inline SurfaceDifference compareSurfaces(const SDL_Surface* a, const SDL_Surface* b, int tolerance) {
  SurfaceDifference d;
  for (int y = 0; y < a->h; ++y) {
    const auto* pa = static_cast<const uint8_t*>(a->pixels) + y * a->pitch;
    const auto* pb = static_cast<const uint8_t*>(b->pixels) + y * b->pitch;
    for (int x = 0; x < a->w; ++x) {
      int worst = 0;
      for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(int(pa[x * 4 + c]) - int(pb[x * 4 + c])));
      if (worst > tolerance) ++d.differing;
      if (worst > d.worst) d = {worst, d.differing, x, y};
    }
  }
  return d;
}

}  // namespace plumtoddle_test
