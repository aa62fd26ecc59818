#include "platform/web/web_texture_source.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cstring>

#include "engine/headless.h"
#include "platform/web/web_pending_files.h"

namespace platform {

namespace {

// Takes over `pixels`: they are copied, then freed. Null, stb_image's sign of failure, leaves
// `out` as it was.
bool fromStb(stbi_uc* pixels, int w, int h, RgbaImage& out) {
  if (!pixels) return false;
  out.width = w;
  out.height = h;
  out.pixels.assign(pixels, pixels + size_t(w) * size_t(h) * 4);
  stbi_image_free(pixels);
  return true;
}

// Each `density` x `density` block of pixels averaged into one.
void shrink(RgbaImage& image, int density) {
  if (density <= 1) return;
  RgbaImage small;
  // Rounds down as load() does, so the size announced there matches. Width 7 at density 2 gives 3,
  // and the last column is dropped.
  small.width = image.width / density;
  small.height = image.height / density;
  small.pixels.resize(size_t(small.width) * size_t(small.height) * 4);
  for (int y = 0; y < small.height; ++y) {
    for (int x = 0; x < small.width; ++x) {
      for (int c = 0; c < 4; ++c) {
        int sum = 0;
        for (int j = 0; j < density; ++j)
          for (int i = 0; i < density; ++i) sum += image.at(x * density + i, y * density + j)[c];
        // The average is cut, not rounded: 255, 255, 255 and 0 give 765 / 4 = 191.
        small.pixels[(size_t(y) * small.width + x) * 4 + c] = uint8_t(sum / (density * density));
      }
    }
  }
  image = std::move(small);
}

bool decodeBytes(const std::vector<uint8_t>& bytes, RgbaImage& out) {
  int w = 0, h = 0, channels = 0;
  return fromStb(stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4), w, h, out);
}

// A magenta and white chequer, the same size as the desktop's.
bool drawPlaceholder(RgbaImage& image) {
  constexpr int n = engine::HeadlessTextureSource::kPlaceholderSize, cell = 8;
  image.width = image.height = n;
  image.pixels.resize(size_t(n) * n * 4);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      uint8_t* p = image.pixels.data() + (size_t(y) * n + x) * 4;
      // Pixel (8, 0) gives 1 + 0, white; pixel (8, 8) gives 1 + 1, magenta.
      const bool white = (x / cell + y / cell) % 2;
      p[0] = 255;
      p[1] = white ? 255 : 0;
      p[2] = 255;
      p[3] = 255;
    }
  }
  return true;
}

}  // namespace

std::shared_ptr<engine::Texture> WebTextureSource::load(const std::string& path, const std::string& name, int density) {
  density = std::max(1, density);
  int w = 0, h = 0;
  // A picture still on its way has its size from the page, and is decoded
  // when first drawn, which waits until it is there.
  const bool found = engine::readImageFileSize(path, w, h) || wantPendingFile(path, w, h);
  if (!found || w < density || h < density) return nullptr;
  return renderer_.deferred(name, w / density, h / density, [path, density](RgbaImage& out) {
    int iw = 0, ih = 0, channels = 0;
    if (!fromStb(stbi_load(path.c_str(), &iw, &ih, &channels, 4), iw, ih, out)) return false;
    shrink(out, density);
    return true;
  });
}

// The encoded bytes (a picture inside a particle file, a few kilobytes) are
// kept to decode again on a restored context, rather than its pixels.
std::shared_ptr<engine::Texture> WebTextureSource::loadFromMemory(const std::vector<uint8_t>& bytes,
                                                                  const std::string& name) {
  RgbaImage image;
  if (bytes.empty() || !decodeBytes(bytes, image)) return nullptr;
  return renderer_.upload(name, image, 1, [bytes](RgbaImage& out) { return decodeBytes(bytes, out); });
}

std::shared_ptr<engine::Texture> WebTextureSource::placeholder(const std::string& name) {
  constexpr int n = engine::HeadlessTextureSource::kPlaceholderSize;
  RgbaImage image;
  drawPlaceholder(image);
  std::shared_ptr<engine::Texture> t = renderer_.upload(name, image, 1, drawPlaceholder);
  // Without an upload a plain texture of the same size is returned, so the caller still gets an
  // object to lay out.
  if (!t) t = std::make_shared<engine::Texture>(name, n, n);
  t->markPlaceholder();
  return t;
}

}  // namespace platform
