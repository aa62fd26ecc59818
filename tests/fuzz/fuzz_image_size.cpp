// Fuzz target: reading picture sizes from PNG and JPEG headers.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/headless.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  int w = 0, h = 0;
  if (engine::readImageSize(bytes, w, h) && (w <= 0 || h <= 0)) __builtin_trap();
  return 0;
}
