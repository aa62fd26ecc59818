#include "platform/sdl/screenshot.h"

#include <SDL_image.h>

namespace platform {

ScreenshotResult writeScreenshot(SdlRenderer& renderer, int width, int height,
                                 const std::function<void(engine::Renderer&)>& drawFrame, const std::string& path) {
  ScreenshotResult result;
  if (path.empty()) {
    result.error = "screenshot needs a file path";
    return result;
  }
  auto target = renderer.createTarget(width, height);
  if (!target) {
    result.error = std::string("cannot create an offscreen frame: ") + SDL_GetError();
    return result;
  }
  engine::RenderTarget* previous = renderer.frameTarget();
  renderer.setFrameTarget(target.get());
  drawFrame(renderer);
  const SurfacePtr pixels = renderer.readPixels(target.get());
  renderer.setFrameTarget(previous);
  if (!pixels) {
    result.error = std::string("cannot read the frame: ") + SDL_GetError();
    return result;
  }
  if (IMG_SavePNG(pixels.get(), path.c_str()) != 0) {
    result.error = "cannot write " + path + ": " + IMG_GetError();
  } else {
    result.ok = true;
    result.width = pixels->w;
    result.height = pixels->h;
  }
  return result;
}

}  // namespace platform
