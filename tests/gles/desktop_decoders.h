// The desktop's decoders feeding the GLES2 renderer, for the native test of
// real game screens: pictures by SDL2_image and text by SDL2_ttf, decoded
// into RGBA pixels and uploaded as GLES textures. (SDL's video is not used.)
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/services.h"
#include "platform/gles/gles_renderer.h"

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace gles_cases {

// A surface's pixels as RGBA rows from the top; empty when it cannot be converted.
platform::RgbaImage imageOfSurface(SDL_Surface* surface);

// PNG and JPEG files, read as far as their header at load and decoded when
// first drawn, as on the desktop.
class DesktopPictures : public engine::TextureSource {
 public:
  explicit DesktopPictures(platform::GlesRenderer& renderer);
  ~DesktopPictures() override;
  std::shared_ptr<engine::Texture> load(const std::string& path, const std::string& name, int density) override;
  std::shared_ptr<engine::Texture> loadFromMemory(const std::vector<uint8_t>& bytes, const std::string& name) override;
  std::shared_ptr<engine::Texture> placeholder(const std::string& name) override;

 private:
  platform::GlesRenderer& renderer_;
};

// TrueType text, rendered as the desktop renders it (platform::renderTextPixels).
class DesktopText : public engine::FontRenderer {
 public:
  explicit DesktopText(platform::GlesRenderer& renderer);
  ~DesktopText() override;
  // Sharp at density 2, as the desktop draws it.
  std::shared_ptr<engine::Texture> render(const std::string& fontPath, float size, const std::string& text,
                                          engine::Color3B color, int density) override;

 private:
  platform::GlesRenderer& renderer_;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

}  // namespace gles_cases
