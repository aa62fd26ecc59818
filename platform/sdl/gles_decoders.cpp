/*
 * Supplies the GLES renderer with pictures decoded by SDL_image and text drawn by SDL_ttf, copying
 * each surface into packed RGBA and freeing it. Picture files are only measured at load, and a
 * closure decodes them later; memory pictures, placeholders and text are decoded at once. Fonts
 * are cached by path and pixel size over file bytes cached by path. Both classes hold the renderer
 * by reference, so it must outlive them.
 */
#include "platform/sdl/gles_decoders.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/headless.h"
#include "platform/sdl/file_stream.h"
#include "platform/sdl/sdl_font_renderer.h"
#include "platform/sdl/sdl_texture_source.h"
#include "platform/sdl/text_script.h"

namespace platform {

RgbaImage imageOfSurface(SDL_Surface* surface) {
  RgbaImage image;
  if (!surface) return image;
  // RGBA32 means the bytes R, G, B, A in memory order on either endianness, which is what GL_RGBA
  // with GL_UNSIGNED_BYTE reads.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return image;
  image.width = rgba->w;
  image.height = rgba->h;
  image.pixels.resize(size_t(rgba->w) * size_t(rgba->h) * 4);
  // Copied row by row because a surface's pitch may be larger than its width times 4.
  for (int y = 0; y < rgba->h; ++y)
    std::copy_n(static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch, size_t(rgba->w) * 4,
                image.pixels.begin() + long(size_t(y) * size_t(rgba->w) * 4));
  SDL_FreeSurface(rgba);
  return image;
}

namespace {

// Takes ownership of the surface; null gives an empty image, and SDL_FreeSurface ignores null.
RgbaImage decodeAndFree(SDL_Surface* surface) {
  RgbaImage image = imageOfSurface(surface);
  SDL_FreeSurface(surface);
  return image;
}

}  // namespace

SdlGlesPictures::SdlGlesPictures(GlesRenderer& renderer) : renderer_(renderer) {
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

SdlGlesPictures::~SdlGlesPictures() { IMG_Quit(); }

std::shared_ptr<engine::Texture> SdlGlesPictures::load(const std::string& path, const std::string& name, int density) {
  int w = 0, h = 0;
  density = std::max(1, density);
  // A side smaller than the density would divide down to 0 units.
  if (!engine::readImageFileSize(path, w, h) || w < density || h < density) return nullptr;
  return renderer_.deferred(
      name, w / density, h / density,
      [path](RgbaImage& out) {
        std::string why;
        // `file` holds the bytes until the lambda returns, after the decoder is done with them.
        // The closure keeps only the path, so a restored context reads the file again.
        const auto file = readMediaFile(path, why);
        SDL_RWops* rw = file ? streamOver(*file) : nullptr;
        out = rw ? decodeAndFree(IMG_Load_RW(rw, 1)) : RgbaImage{};
        return !out.empty();
      },
      density);
}

std::shared_ptr<engine::Texture> SdlGlesPictures::loadFromMemory(const std::vector<uint8_t>& bytes,
                                                                 const std::string& name) {
  if (bytes.empty()) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  const RgbaImage image = rw ? decodeAndFree(IMG_Load_RW(rw, 1)) : RgbaImage{};
  return image.empty() ? nullptr : renderer_.upload(name, image);
}

std::shared_ptr<engine::Texture> SdlGlesPictures::placeholder(const std::string& name) {
  constexpr int n = SdlTextureSource::kPlaceholderSize;
  std::shared_ptr<engine::Texture> t = renderer_.upload(name, decodeAndFree(placeholderSurface(n, n)));
  // If the upload fails, a plain engine texture of the same size stands in, so callers still get a
  // marked placeholder and not null.
  if (!t) t = std::make_shared<engine::Texture>(name, n, n);
  t->markPlaceholder();
  return t;
}

SdlGlesText::SdlGlesText(GlesRenderer& renderer) : renderer_(renderer) { TTF_Init(); }

SdlGlesText::~SdlGlesText() {
  // Fonts are closed before TTF_Quit, and before fontBytes_, which they read from, is destroyed
  // after this body.
  for (auto& [key, f] : fonts_) TTF_CloseFont(f);
  TTF_Quit();
}

std::shared_ptr<engine::Texture> SdlGlesText::render(const std::string& fontPath, float size, const std::string& text,
                                                     engine::Color3B color, int density) {
  // A size that is not finite becomes 12; 15.5 rounds to 16, and 0.3 rounds to 0 and is raised to
  // 1.
  const int pixelSize = std::clamp(int(std::lround(std::isfinite(size) ? size : 12.0f)), 1, 1000);
  density = std::clamp(density, 1, 4);
  auto open = [&](int px) {
    // The lookup inserts a null entry, so a font that failed to open is tried again at the next
    // call.
    TTF_Font*& f = fonts_[{fontPath, px}];
    if (!f) {
      // The font reads its file's bytes as it renders: they stay while it lives.
      std::string why;
      auto& bytes = fontBytes_[fontPath];
      if (!bytes) bytes = readMediaFile(fontPath, why);
      SDL_RWops* rw = bytes ? streamOver(*bytes) : nullptr;
      f = rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
    }
    return f;
  };
  TTF_Font* f = open(pixelSize);
  if (!f) return nullptr;
  const std::string name = "text:" + text;
  // Zero width but a full line's height: the texture draws nothing yet still tells the height of a
  // line.
  if (text.empty()) return renderer_.upload(name, {0, TTF_FontLineSkip(f), {}});
  const TextPixels pixels =
      renderTextPixels(f, density > 1 ? open(pixelSize * density) : nullptr, text, color, density);
  // Passes the density the pixels were rendered at, which the result reports, and not the one
  // asked for.
  return renderer_.upload(name, decodeAndFree(pixels.surface), pixels.density);
}

}  // namespace platform
