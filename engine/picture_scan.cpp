#include "engine/picture_scan.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

namespace {

// The largest all-opaque rectangle: row by row, how many opaque pixels stand
// above each column (a histogram), and the largest rectangle under that
// histogram with a stack of rising bars.
TexelRect largestOpaqueRectangle(const uint8_t* rgba, int w, int h, int pitch) {
  std::vector<int> height(size_t(w) + 1, 0);  // one bar of 0 closes every row
  std::vector<int> stack;
  stack.reserve(size_t(w) + 1);
  TexelRect best{0, 0, 0, 0};
  long bestArea = 0;
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = rgba + long(y) * pitch;
    for (int x = 0; x < w; ++x) height[size_t(x)] = row[x * 4 + 3] == 255 ? height[size_t(x)] + 1 : 0;
    stack.clear();
    for (int x = 0; x <= w; ++x) {
      while (!stack.empty() && height[size_t(stack.back())] >= height[size_t(x)]) {
        const int bar = height[size_t(stack.back())];
        stack.pop_back();
        const int left = stack.empty() ? 0 : stack.back() + 1;
        const long area = long(bar) * long(x - left);
        if (area > bestArea) {
          bestArea = area;
          best = {left, y - bar + 1, x - left, bar};
        }
      }
      stack.push_back(x);
    }
  }
  return best;
}

}  // namespace

PictureScan scanPicture(const uint8_t* rgba, int w, int h, int pitch) {
  PictureScan scan;
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  bool opaque = true;
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = rgba + long(y) * pitch;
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
  x0 = std::max(0, x0 - 1);
  y0 = std::max(0, y0 - 1);
  x1 = std::min(w - 1, x1 + 1);
  y1 = std::min(h - 1, y1 + 1);
  scan.kept = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  if (w >= PictureScan::kCoreMinSide && h >= PictureScan::kCoreMinSide) {
    // An opaque picture is opaque to its edges, however it is filtered.
    const TexelRect r = scan.opaque ? TexelRect{0, 0, w, h} : largestOpaqueRectangle(rgba, w, h, pitch);
    const TexelRect core = scan.opaque ? r : TexelRect{r.x + 1, r.y + 1, r.width - 2, r.height - 2};
    if (core.width >= PictureScan::kCoreMinSide && core.height >= PictureScan::kCoreMinSide) scan.core = core;
  }
  return scan;
}

}  // namespace engine
