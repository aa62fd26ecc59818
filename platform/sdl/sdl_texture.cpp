#include "platform/sdl/sdl_texture.h"

namespace platform {

SdlTexture::SdlTexture(std::string name, SDL_Texture* texture, int width, int height,
                       std::shared_ptr<RendererLife> life)
    : engine::Texture(std::move(name), width, height), texture_(texture), life_(std::move(life)) {}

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

SDL_Texture* sdlHandleOf(const engine::Texture* texture) {
  auto* t = dynamic_cast<const SdlTexture*>(texture);
  return t ? t->handle() : nullptr;
}

}  // namespace platform
