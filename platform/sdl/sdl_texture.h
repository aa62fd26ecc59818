// A picture held as an SDL texture on one renderer.
#pragma once

#include <memory>
#include <string>

#include <SDL.h>

#include "engine/services.h"
#include "platform/sdl/sdl_display.h"

namespace platform {

class SdlTexture : public engine::Texture {
 public:
  // Takes ownership of `texture` (may be null for an empty picture, e.g. the
  // rendering of an empty text).
  SdlTexture(std::string name, SDL_Texture* texture, int width, int height, std::shared_ptr<RendererLife> life);
  ~SdlTexture() override;
  SdlTexture(const SdlTexture&) = delete;
  SdlTexture& operator=(const SdlTexture&) = delete;
  SDL_Texture* handle() const { return texture_; }

  // Uploads a surface to `life`'s renderer; nullptr when that fails.
  static std::shared_ptr<SdlTexture> fromSurface(const std::string& name, SDL_Surface* surface,
                                                 const std::shared_ptr<RendererLife>& life);

 private:
  SDL_Texture* texture_;
  std::shared_ptr<RendererLife> life_;
};

// The SDL handle behind an engine texture, or nullptr (no texture, or one
// made by another texture source).
SDL_Texture* sdlHandleOf(const engine::Texture* texture);

}  // namespace platform
