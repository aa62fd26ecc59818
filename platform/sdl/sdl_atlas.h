// The SDL renderer's atlas pages (engine/atlas_pages decides what goes on
// them and where): an SDL texture a page, and the blocks uploaded into it.
#pragma once

#include <memory>
#include <optional>

#include <SDL.h>

#include "engine/atlas_pages.h"
#include "platform/sdl/sdl_display.h"

namespace platform {

class SdlAtlasPage : public engine::AtlasPage {
 public:
  SdlAtlasPage(int size, SDL_Texture* texture, std::shared_ptr<RendererLife> life)
      : engine::AtlasPage(size), texture_(texture), life_(std::move(life)) {}
  ~SdlAtlasPage() override;
  SDL_Texture* texture() const { return texture_; }

 private:
  SDL_Texture* texture_;
  std::shared_ptr<RendererLife> life_;
};

// Where a picture went: its page, and where its texel (0, 0) lies on it.
struct AtlasSpot {
  std::shared_ptr<SdlAtlasPage> page;
  engine::AtlasPlace place;
};

class SdlAtlas {
 public:
  explicit SdlAtlas(std::shared_ptr<RendererLife> life) : life_(std::move(life)) {}
  // Copies the part `shows` of `rgba` (an RGBA32 surface) onto a page
  // (engine::AtlasShelves: with its edge repeated around it). nullopt when
  // it is too big or no page can be made.
  std::optional<AtlasSpot> add(const SDL_Surface* rgba, const engine::TexelRect& shows);
  // Pages made so far (statistics).
  size_t pagesMade() const { return shelves_.pagesMade(); }

 private:
  std::shared_ptr<SdlAtlasPage> newPage(int size);

  std::shared_ptr<RendererLife> life_;
  engine::AtlasShelves shelves_;
};

}  // namespace platform
