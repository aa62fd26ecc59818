// A picture held as an SDL texture on one renderer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/services.h"
#include "platform/sdl/picture_decoder.h"
#include "platform/sdl/sdl_atlas.h"
#include "platform/sdl/sdl_display.h"

namespace platform {

// Where a picture's pixels are: a texture of its own, or a part of an atlas
// page shared with other pictures.
struct SdlPicturePlace {
  SDL_Texture* texture = nullptr;
  int textureWidth = 0, textureHeight = 0;  // of that texture, in pixels
  int x = 0, y = 0;                         // where the picture's top-left pixel lies on it
  int pixelWidth = 0, pixelHeight = 0;      // the picture's own size in pixels
  bool shared = false;                      // on an atlas page
};

class SdlTexture : public engine::Texture {
 public:
  // Takes ownership of `texture` (may be null for an empty picture, e.g. the
  // rendering of an empty text).
  SdlTexture(std::string name, SDL_Texture* texture, int width, int height, std::shared_ptr<RendererLife> life);
  ~SdlTexture() override;
  SdlTexture(const SdlTexture&) = delete;
  SdlTexture& operator=(const SdlTexture&) = delete;
  // The SDL texture; a deferred picture is decoded and uploaded here, the
  // first time it is drawn (nullptr when that fails: it then draws nothing).
  SDL_Texture* handle() const;
  // The same, with where on that texture the picture lies.
  SdlPicturePlace place() const;
  bool isDecoded() const { return !pending_; }

  // Uploads a surface to `life`'s renderer; nullptr when that fails.
  static std::shared_ptr<SdlTexture> fromSurface(const std::string& name, SDL_Surface* surface,
                                                 const std::shared_ptr<RendererLife>& life);
  // Pixels made in memory (rendered text), uploaded at once as a decoded
  // picture is, in a texture of its own cut to what shows; `density` pixels
  // per unit (the surface's sides are multiples of it); with `atlas`, onto
  // a page of it where it goes on one, as a picture file. `surface` stays
  // the caller's. nullptr when that fails.
  static std::shared_ptr<SdlTexture> fromPixels(const std::string& name, SDL_Surface* surface,
                                                const std::shared_ptr<RendererLife>& life, int density = 1,
                                                std::shared_ptr<SdlAtlas> atlas = nullptr);
  // A picture whose size is known from its header and whose pixels are
  // decoded only when it is first drawn: headless runs, which draw only for
  // screenshots, never pay for decoding, and a scene's set-up does not wait
  // for pictures it may never show. `bytes` empty: decode the file at `path`.
  // `width` x `height` is the size in units; the file holds `density` pixels
  // per unit (a sharp picture for large screens has 2). With `decoder`, its
  // workers decode it from now on, and drawing it takes their pixels.
  static std::shared_ptr<SdlTexture> deferred(const std::string& name, std::string path, std::vector<uint8_t> bytes,
                                              int width, int height, const std::shared_ptr<RendererLife>& life,
                                              int density = 1, std::shared_ptr<SdlAtlas> atlas = nullptr,
                                              PictureDecoder* decoder = nullptr);

 private:
  void decode() const;
  // Uploads a decoded picture: onto an atlas page when it is small, else as
  // a texture of its own; learns whether it is opaque and what of it shows.
  void upload(DecodedPicture picture) const;

  mutable SDL_Texture* texture_;
  mutable std::shared_ptr<SdlAtlasPage> page_;
  mutable engine::AtlasPlace pagePlace_;
  mutable int pixelWidth_, pixelHeight_;
  std::shared_ptr<SdlAtlas> atlas_;
  std::shared_ptr<RendererLife> life_;
  mutable bool pending_ = false;
  int density_ = 1;
  std::string path_;
  mutable std::vector<uint8_t> bytes_;
  mutable std::shared_ptr<PictureJob> job_;  // its decoding on a worker, when asked ahead
};

// The SDL handle behind an engine texture, or nullptr (no texture, or one
// made by another texture source).
SDL_Texture* sdlHandleOf(const engine::Texture* texture);
// Where its pixels are (decoding a deferred picture); no texture for none.
SdlPicturePlace sdlPlaceOf(const engine::Texture* texture);

}  // namespace platform
