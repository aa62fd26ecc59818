// Pictures in the browser: PNG and JPEG decoded by stb_image into GLES
// textures. Files are read as far as their header at load and decoded when
// first drawn, as on the desktop; a picture still on its way
// (web_pending_files.h) is laid out at its real size and drawn once there. The page ships no double-density pictures
// (a smaller download); one that is given anyway is averaged down to its
// size in units, since a GLES texture holds one pixel per unit.
#pragma once

#include "engine/services.h"
#include "platform/gles/gles_renderer.h"

namespace platform {

class WebTextureSource : public engine::TextureSource {
 public:
  explicit WebTextureSource(GlesRenderer& renderer) : renderer_(renderer) {}
  std::shared_ptr<engine::Texture> load(const std::string& path, const std::string& name, int density) override;
  std::shared_ptr<engine::Texture> loadFromMemory(const std::vector<uint8_t>& bytes, const std::string& name) override;
  // A magenta and white chequer, the same size as the desktop's.
  std::shared_ptr<engine::Texture> placeholder(const std::string& name) override;

 private:
  GlesRenderer& renderer_;
};

}  // namespace platform
