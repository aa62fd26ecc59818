// Pixels in memory: RGBA, 8 bits a channel, rows from the top, no padding.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

struct RgbaImage {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4 bytes

  bool empty() const { return width <= 0 || height <= 0; }
  const uint8_t* at(int x, int y) const { return pixels.data() + (size_t(y) * size_t(width) + size_t(x)) * 4; }
};

}  // namespace platform
