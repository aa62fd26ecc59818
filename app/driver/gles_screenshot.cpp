/*
 * Draws the director's current frame into an offscreen target, reads the pixels back and writes
 * them as a PNG. A step that fails returns at once with its error set and ok still false.
 */
#include "app/driver/gles_screenshot.h"

#include <stb/stb_image_write.h>

#include "engine/director.h"

namespace app {

DriverScreenshot writeGlesScreenshot(platform::GlesRenderer& renderer, engine::Renderer& drawWith, int width,
                                     int height, const std::string& path) {
  DriverScreenshot shot;
  // Canvases and surfaces are kept within this; a larger one would not fit
  // in memory twice over (the target and its pixels read back).
  constexpr int kMaxSide = 4096;
  // At the bound, 4096 by 4096 pixels of 4 bytes are 64 MiB for one copy.
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    shot.error = "cannot take a screenshot of a " + std::to_string(width) + "x" + std::to_string(height) +
                 " frame (at most " + std::to_string(kMaxSide) + " a side)";
    return shot;
  }
  std::unique_ptr<engine::RenderTarget> target = renderer.createTarget(width, height);
  if (!target) {
    shot.error = "cannot make an offscreen frame of " + std::to_string(width) + "x" + std::to_string(height);
    return shot;
  }
  renderer.setFrameTarget(target.get());
  engine::Director::get().drawFrame(drawWith);
  const platform::RgbaImage image = renderer.readPixels(target.get());
  // Undone before the result is looked at, so no return below leaves the renderer pointed at a
  // target that is about to be destroyed.
  renderer.setFrameTarget(nullptr);
  if (image.empty()) {
    shot.error = "cannot read the frame's pixels";
    return shot;
  }
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4)) {
    shot.error = "cannot write " + path;
    return shot;
  }
  shot.ok = true;
  shot.width = image.width;
  shot.height = image.height;
  return shot;
}

}  // namespace app
