// Text in the browser: drawn by the page's canvas 2D text (web_glue.js),
// which shapes Arabic, Devanagari and CJK and falls back to the system's
// fonts for letters the game's font lacks; the pixels become a GLES texture.
#pragma once

#include "engine/services.h"
#include "platform/gles/gles_renderer.h"

namespace platform {

class WebFontRenderer : public engine::FontRenderer {
 public:
  explicit WebFontRenderer(GlesRenderer& renderer) : renderer_(renderer) {}
  // At a density of 2 the canvas draws the same layout at twice the scale.
  std::shared_ptr<engine::Texture> render(const std::string& fontPath, float size, const std::string& text,
                                          engine::Color3B color, int density) override;

 private:
  GlesRenderer& renderer_;
};

}  // namespace platform
