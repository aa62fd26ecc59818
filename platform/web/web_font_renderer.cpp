#include "platform/web/web_font_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/web/web_glue.h"

namespace platform {

namespace {

// The text's pixels from the page's canvas; false (with the height of one
// line in `image.height`) for an empty text or when the canvas cannot draw.
bool drawText(const std::string& fontPath, float pixelSize, const std::string& text, engine::Color3B color, int density,
              RgbaImage& image) {
  int w = 0, h = 0;
  uint8_t* pixels =
      plumtoddle_web_render_text(fontPath.c_str(), pixelSize, text.c_str(), color.r, color.g, color.b, density, &w, &h);
  image.width = pixels ? w : 0;
  image.height = h;
  image.pixels.clear();
  if (!pixels) return false;
  image.pixels.assign(pixels, pixels + size_t(w) * size_t(h) * 4);
  std::free(pixels);
  return true;
}

}  // namespace

std::shared_ptr<engine::Texture> WebFontRenderer::render(const std::string& fontPath, float size,
                                                         const std::string& text, engine::Color3B color, int density) {
  const float pixelSize = std::clamp(std::isfinite(size) ? std::round(size) : 12.0f, 1.0f, 1000.0f);
  density = std::clamp(density, 1, 4);
  const std::string name = "text:" + text;
  RgbaImage image;
  if (!drawText(fontPath, pixelSize, text, color, density, image)) {
    // An empty text keeps a line's height, as on the desktop; it draws nothing.
    return std::make_shared<GlesTexture>(name, 0, std::max(image.height / density, 0), renderer_.life());
  }
  // On a restored context the text is drawn again by the canvas rather
  // than its pixels kept meanwhile.
  return renderer_.upload(name, image, density, [fontPath, pixelSize, text, color, density](RgbaImage& out) {
    return drawText(fontPath, pixelSize, text, color, density, out);
  });
}

}  // namespace platform
