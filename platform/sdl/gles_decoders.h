// Pictures and text for the GLES2 renderer where SDL's decoders are at hand
// (the Android core, the renderer's native tests): pictures by SDL2_image
// and text by SDL2_ttf, as the desktop decodes them, into RGBA pixels
// uploaded as GLES textures. SDL's video is not used.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/services.h"
#include "platform/gles/gles_renderer.h"

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace platform {

// A surface's pixels as RGBA rows from the top; empty when it cannot be converted.
RgbaImage imageOfSurface(SDL_Surface* surface);

// PNG and JPEG files, read as far as their header at load and decoded when
// first drawn, as on the desktop.
class SdlGlesPictures : public engine::TextureSource {
 public:
  explicit SdlGlesPictures(GlesRenderer& renderer);
  ~SdlGlesPictures() override;
  std::shared_ptr<engine::Texture> load(const std::string& path, const std::string& name, int density) override;
  std::shared_ptr<engine::Texture> loadFromMemory(const std::vector<uint8_t>& bytes, const std::string& name) override;
  std::shared_ptr<engine::Texture> placeholder(const std::string& name) override;

 private:
  GlesRenderer& renderer_;
};

// TrueType text, rendered as the desktop renders it (renderTextPixels):
// sharp at density 2.
class SdlGlesText : public engine::FontRenderer {
 public:
  explicit SdlGlesText(GlesRenderer& renderer);
  ~SdlGlesText() override;
  std::shared_ptr<engine::Texture> render(const std::string& fontPath, float size, const std::string& text,
                                          engine::Color3B color, int density) override;

 private:
  GlesRenderer& renderer_;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
  std::map<std::string, std::shared_ptr<const std::string>> fontBytes_;  // what the fonts read from
};

}  // namespace platform
