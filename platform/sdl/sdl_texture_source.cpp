#include "platform/sdl/sdl_texture_source.h"

#include <SDL_image.h>

#include <algorithm>
#include <thread>

#include "engine/headless.h"
#include "engine/log.h"
#include "platform/sdl/sdl_texture.h"

namespace platform {

namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

SDL_Surface* placeholderSurface(int width, int height) {
  constexpr int cell = 8;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return nullptr;
  const Uint32 magenta = SDL_MapRGBA(surface->format, 255, 0, 255, 255);
  const Uint32 white = SDL_MapRGBA(surface->format, 255, 255, 255, 255);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < width; ++x) row[x] = ((x / cell + y / cell) % 2) ? white : magenta;
  }
  return surface;
}

SdlTextureSource::SdlTextureSource(std::shared_ptr<RendererLife> life) : life_(std::move(life)) {
  setAtlas(true);
  const int wanted = IMG_INIT_PNG | IMG_INIT_JPG;
  imageStarted_ = (IMG_Init(wanted) & wanted) == wanted;
  if (!imageStarted_) engine::logLine(std::string("pictures: SDL_image incomplete: ") + IMG_GetError());
}

void SdlTextureSource::setAtlas(bool on) {
  if (!on) {
    atlas_.reset();
  } else if (!atlas_) {
    atlas_ = std::make_shared<SdlAtlas>(life_);
  }
}

void SdlTextureSource::setDecodeAhead(bool on) {
  if (!on) {
    decoder_.reset();
  } else if (!decoder_) {
    // Leaves a core to the main thread, which draws meanwhile.
    const int cores = int(std::thread::hardware_concurrency());
    decoder_ = std::make_unique<PictureDecoder>(std::clamp(cores - 1, 1, 3));
  }
}

SdlTextureSource::~SdlTextureSource() {
  decoder_.reset();  // its workers use SDL_image
  if (imageStarted_) IMG_Quit();
}

// Pictures are read as far as their header here and decoded when first
// drawn (SdlTexture::deferred); a file whose header is not a PNG or JPEG of
// a real size is refused at once, so the cache shows the placeholder.
std::shared_ptr<engine::Texture> SdlTextureSource::load(const std::string& path, const std::string& name, int density) {
  int w = 0, h = 0;
  density = std::max(1, density);
  if (!engine::readImageFileSize(path, w, h) || w < density || h < density) return nullptr;
  if (!engine::isPictureSizeAllowed(w, h)) {
    engine::logPictureTooLarge(name, w, h);
    return placeholder(name);
  }
  return SdlTexture::deferred(name, path, {}, w / density, h / density, life_, density, atlas_, decoder_.get());
}

// Picture bytes held in memory (embedded particle pictures) are small and
// decoded at once, within the same bound as files.
std::shared_ptr<engine::Texture> SdlTextureSource::loadFromMemory(const std::vector<uint8_t>& bytes,
                                                                  const std::string& name) {
  int w = 0, h = 0;
  if (!engine::readImageSize(bytes, w, h) || !engine::isPictureSizeAllowed(w, h)) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  if (!rw) return nullptr;
  SurfacePtr surface(IMG_Load_RW(rw, 1));
  if (!surface) return nullptr;
  return SdlTexture::fromSurface(name, surface.get(), life_);
}

std::shared_ptr<engine::Texture> SdlTextureSource::placeholder(const std::string& name) {
  constexpr int n = kPlaceholderSize;
  SurfacePtr surface(placeholderSurface(n, n));
  std::shared_ptr<engine::Texture> t;
  if (surface) t = SdlTexture::fromSurface(name, surface.get(), life_);
  // Without a renderer the placeholder still has its size (hit tests rely on it).
  if (!t) t = std::make_shared<SdlTexture>(name, nullptr, n, n, life_);
  t->markPlaceholder();
  return t;
}

}  // namespace platform
