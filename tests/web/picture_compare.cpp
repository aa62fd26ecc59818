/*
 * Decodes PNG files to four bytes a pixel and works on those bytes, either counting the pixels
 * that differ between two pictures or writing a copy with one square overpainted. A file that
 * cannot be decoded leaves its Picture without pixels, and both functions test for that before
 * they read any.
 */
#include "tests/web/picture_compare.h"

#include <cstdlib>
#include <memory>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace plumtoddle_test {

namespace {

struct Picture {
  int w = 0, h = 0;
  std::unique_ptr<stbi_uc, void (*)(void*)> px{nullptr, stbi_image_free};
  explicit Picture(const std::string& path) {
    int n = 0;
    // The 4 makes the decoder deliver RGBA whatever the file holds, so the loops below can step
    // four bytes a pixel.
    px.reset(stbi_load(path.c_str(), &w, &h, &n, 4));
  }
};

}  // namespace

PictureDifference comparePictures(const std::string& a, const std::string& b) {
  PictureDifference d;
  Picture pa(a), pb(b);
  if (!pa.px || !pb.px) {
    d.problem = "cannot read " + (!pa.px ? a : b);
    return d;
  }
  if (pa.w != pb.w || pa.h != pb.h) {
    d.problem = "sizes differ: " + std::to_string(pa.w) + "x" + std::to_string(pa.h) + " and " + std::to_string(pb.w) +
                "x" + std::to_string(pb.h);
    return d;
  }
  d.comparable = true;
  d.width = pa.w;
  d.height = pa.h;
  const size_t n = size_t(pa.w) * size_t(pa.h);
  for (size_t i = 0; i < n; ++i) {
    const stbi_uc* p = pa.px.get() + i * 4;
    const stbi_uc* q = pb.px.get() + i * 4;
    // Alpha is left out, and the break counts a pixel once even if its red and blue are both off.
    for (int c = 0; c < 3; ++c) {
      if (std::abs(int(p[c]) - int(q[c])) > kChannelTolerance) {
        ++d.differing;
        break;
      }
    }
  }
  return d;
}

bool paintOver(const std::string& from, const std::string& to, int x, int y, int side) {
  Picture p(from);
  // x starts at 1 because each row copies its colour from column x - 1.
  if (!p.px || x < 1 || y < 0 || x + side > p.w || y + side > p.h) return false;
  for (int j = y; j < y + side; ++j) {
    stbi_uc* row = p.px.get() + size_t(j) * size_t(p.w) * 4;
    for (int i = x; i < x + side; ++i)
      for (int c = 0; c < 4; ++c) row[i * 4 + c] = row[(x - 1) * 4 + c];
  }
  return stbi_write_png(to.c_str(), p.w, p.h, 4, p.px.get(), p.w * 4) != 0;
}

}  // namespace plumtoddle_test
