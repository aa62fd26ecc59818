// Draws one frame offscreen, exactly as the window shows it, and writes it
// as a PNG file.
#pragma once

#include <functional>
#include <string>

#include "platform/sdl/sdl_renderer.h"

namespace platform {

struct ScreenshotResult {
  bool ok = false;
  int width = 0, height = 0;
  std::string error;
};

// `drawFrame` draws the frame with the renderer (the director's drawFrame).
// The renderer's frame target is restored afterwards.
ScreenshotResult writeScreenshot(SdlRenderer& renderer, int width, int height,
                                 const std::function<void(engine::Renderer&)>& drawFrame, const std::string& path);

}  // namespace platform
