/*
 * Wraps surfaces and picture files as SDL textures, putting off a file's decoding until its pixels
 * are first asked for. A deferred picture starts pending; asking for its handle or place decodes
 * it and uploads the result, either as a texture of its own or onto a shared atlas page. These
 * steps are const but write mutable members, so merely reading a texture can change it. The shared
 * RendererLife tells whether the renderer still exists before textures are made or destroyed on
 * it.
 */
#include "platform/sdl/sdl_texture.h"

#include <algorithm>

#include "engine/log.h"
#include "platform/sdl/sdl_texture_source.h"

namespace platform {

SdlTexture::SdlTexture(std::string name, SDL_Texture* texture, int width, int height,
                       std::shared_ptr<RendererLife> life)
    : engine::Texture(std::move(name), width, height),
      texture_(texture),
      pixelWidth_(width),
      pixelHeight_(height),
      life_(std::move(life)) {}

// A picture on an atlas page has a null texture_, so only a texture of its own is destroyed here;
// page_ just gives up its share of the page.
SdlTexture::~SdlTexture() {
  // The renderer frees its textures itself when it is destroyed first.
  if (texture_ && life_ && life_->alive) SDL_DestroyTexture(texture_);
}

std::shared_ptr<SdlTexture> SdlTexture::fromSurface(const std::string& name, SDL_Surface* surface,
                                                    const std::shared_ptr<RendererLife>& life) {
  if (!surface || !life || !life->alive) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(life->renderer, surface);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return std::make_shared<SdlTexture>(name, t, surface->w, surface->h, life);
}

std::shared_ptr<SdlTexture> SdlTexture::fromPixels(const std::string& name, SDL_Surface* surface,
                                                   const std::shared_ptr<RendererLife>& life, int density,
                                                   std::shared_ptr<SdlAtlas> atlas) {
  density = std::max(1, density);
  // Sizes in units must be whole: at density 2 a surface 300 pixels wide becomes 150 units, while
  // one of 301 is refused.
  if (!surface || !life || !life->alive || surface->w % density || surface->h % density) return nullptr;
  // upload() takes the surface it is given.
  SDL_Surface* copy = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!copy) return nullptr;
  auto t = std::make_shared<SdlTexture>(name, nullptr, surface->w / density, surface->h / density, life);
  t->density_ = density;
  t->atlas_ = std::move(atlas);
  t->upload(preparePicture(copy));
  // For a wholly transparent picture upload() makes no texture, so a missing texture counts as
  // failure only when something should show.
  const bool showsNothing = t->pixelRect().width == 0;
  return t->texture_ || t->page_ || showsNothing ? t : nullptr;
}

std::shared_ptr<SdlTexture> SdlTexture::deferred(const std::string& name, std::string path, std::vector<uint8_t> bytes,
                                                 int width, int height, const std::shared_ptr<RendererLife>& life,
                                                 int density, std::shared_ptr<SdlAtlas> atlas,
                                                 PictureDecoder* decoder) {
  auto t = std::make_shared<SdlTexture>(name, nullptr, width, height, life);
  t->atlas_ = std::move(atlas);
  t->pending_ = true;
  t->density_ = std::max(1, density);
  if (decoder) {
    // With a decoder the path and bytes move into the job, and path_ and bytes_ stay empty;
    // decode() tells the two cases apart by job_.
    t->job_ = decoder->decode(std::move(path), std::move(bytes));
  } else {
    t->path_ = std::move(path);
    t->bytes_ = std::move(bytes);
  }
  return t;
}

SDL_Texture* SdlTexture::handle() const {
  if (pending_) decode();
  return page_ ? page_->texture() : texture_;
}

SdlPicturePlace SdlTexture::place() const {
  SdlPicturePlace p;
  // Must come first: it may decode the picture, which sets the pixel size, page_ and pagePlace_
  // read below.
  p.texture = handle();
  p.pixelWidth = pixelWidth_;
  p.pixelHeight = pixelHeight_;
  if (page_) {
    p.textureWidth = p.textureHeight = page_->size();
    p.x = pagePlace_.x;
    p.y = pagePlace_.y;
    p.shared = true;
  } else {
    p.textureWidth = pixelWidth_;
    p.textureHeight = pixelHeight_;
  }
  return p;
}

void SdlTexture::decode() const {
  // Cleared before anything can fail, so a picture that cannot be decoded is tried once and not
  // again on every draw.
  pending_ = false;
  if (!life_ || !life_->alive) return;
  DecodedPicture picture = job_ ? job_->take() : decodePicture(path_, bytes_);
  job_.reset();
  // Swapping with an empty vector gives the memory back, which clear() would not.
  std::vector<uint8_t>().swap(bytes_);
  if (!picture.surface) {
    // Its header was fine but its pixels are not: show the checker board in
    // its place, at the size the game has laid it out with.
    engine::logLine("pictures: cannot decode " + name() + ": " + picture.error);
    picture = preparePicture(placeholderSurface(width(), height()));
    if (!picture.surface) return;
  }
  // A mismatch is only logged: upload() takes the real pixel size, while width() and height() keep
  // the size used for layout.
  if (picture.surface->w != width() * density_ || picture.surface->h != height() * density_)
    engine::logLine("pictures: " + name() + " decodes to another size than its header says");
  upload(std::move(picture));
}

void SdlTexture::upload(DecodedPicture picture) const {
  SDL_Surface* surface = picture.surface;
  pixelWidth_ = surface->w;
  pixelHeight_ = surface->h;
  if (!picture.hasAlpha) {
    // A JPEG: opaque throughout, nothing to trim.
    texture_ = SDL_CreateTextureFromSurface(life_->renderer, surface);
    if (texture_) setPixelFacts(true, {0, 0, pixelWidth_, pixelHeight_}, {0, 0, pixelWidth_, pixelHeight_});
    return;
  }
  const engine::PictureScan& scan = picture.scan;
  const engine::TexelRect& shows = scan.kept;
  const engine::TexelRect& core = scan.core;
  if (scan.kept.width == 0) {
    // Nothing of it shows: nothing to upload, nothing drawn.
    setPixelFacts(false, shows);
    return;
  }
  // When the atlas has no spot to give, control falls through and the picture gets its own
  // texture.
  if (atlas_ && engine::AtlasRules::goesOnPage(scan)) {
    if (std::optional<AtlasSpot> spot = atlas_->add(surface, shows)) {
      page_ = std::move(spot->page);
      pagePlace_ = spot->place;
      setPixelFacts(false, shows, core);
      return;
    }
  }
  texture_ = SDL_CreateTextureFromSurface(life_->renderer, surface);
  if (!texture_) return;
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
  setPixelFacts(scan.opaque, shows, core);
}

SDL_Texture* sdlHandleOf(const engine::Texture* texture) {
  auto* t = dynamic_cast<const SdlTexture*>(texture);
  return t ? t->handle() : nullptr;
}

SdlPicturePlace sdlPlaceOf(const engine::Texture* texture) {
  auto* t = dynamic_cast<const SdlTexture*>(texture);
  return t ? t->place() : SdlPicturePlace{};
}

}  // namespace platform
