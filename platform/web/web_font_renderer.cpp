#include "platform/web/web_font_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/web/web_glue.h"

namespace platform {

std::shared_ptr<engine::Texture> WebFontRenderer::render(const std::string& fontPath, float size,
                                                         const std::string& text, engine::Color3B color) {
  const float pixelSize = std::clamp(std::isfinite(size) ? std::round(size) : 12.0f, 1.0f, 1000.0f);
  int w = 0, h = 0;
  uint8_t* pixels =
      plumtoddle_web_render_text(fontPath.c_str(), pixelSize, text.c_str(), color.r, color.g, color.b, &w, &h);
  const std::string name = "text:" + text;
  if (!pixels) {
    // An empty text keeps a line's height, as on the desktop; it draws nothing.
    return std::make_shared<GlesTexture>(name, 0, std::max(h, 0), renderer_.life());
  }
  RgbaImage image;
  image.width = w;
  image.height = h;
  image.pixels.assign(pixels, pixels + size_t(w) * size_t(h) * 4);
  std::free(pixels);
  return renderer_.upload(name, image);
}

}  // namespace platform
