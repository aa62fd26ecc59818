// Decodes PNG and JPEG pictures with SDL2_image into textures (the engine's
// texture cache calls it once per picture). Picture files are read as far as
// their header at load and decoded when first drawn, or, decoding ahead,
// by worker threads from the moment they are loaded.
#pragma once

#include <map>
#include <memory>
#include <string>

#include <SDL.h>

#include "engine/services.h"
#include "platform/sdl/picture_decoder.h"
#include "platform/sdl/sdl_atlas.h"
#include "platform/sdl/sdl_display.h"

namespace platform {

// A magenta and white checker board of that size (caller frees it), shown
// for a picture that is missing or does not decode.
SDL_Surface* placeholderSurface(int width, int height);

class SdlTextureSource : public engine::TextureSource {
 public:
  explicit SdlTextureSource(std::shared_ptr<RendererLife> life);
  ~SdlTextureSource() override;

  std::shared_ptr<engine::Texture> load(const std::string& path, const std::string& name, int density) override;
  std::shared_ptr<engine::Texture> loadFromMemory(const std::vector<uint8_t>& bytes, const std::string& name) override;
  // A magenta and white checker board, so that a missing picture is seen.
  std::shared_ptr<engine::Texture> placeholder(const std::string& name) override;
  static constexpr int kPlaceholderSize = 64;
  // Small picture files go onto shared atlas pages when decoded (on by
  // default; off, each keeps a texture of its own, as a reference to compare
  // with). Pictures loaded before a change keep where they are.
  void setAtlas(bool on);
  const SdlAtlas* atlas() const { return atlas_.get(); }
  // Pictures loaded from now on are decoded at once by worker threads (a
  // window, which draws what it loads), or only when drawn (off, the
  // default: a headless run draws only for screenshots).
  void setDecodeAhead(bool on);

 private:
  std::shared_ptr<RendererLife> life_;
  bool imageStarted_ = false;
  std::shared_ptr<SdlAtlas> atlas_;
  std::unique_ptr<PictureDecoder> decoder_;  // when decoding ahead
};

}  // namespace platform
