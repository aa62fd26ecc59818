// The driver's screenshot on the GLES2 renderer (the page, the Android
// core): the current frame drawn offscreen exactly as the screen shows it,
// read back and written as a PNG file. Compiled into the programs that
// draw with platform/gles (PLUMTODDLE_GLES_SCREENSHOT), which also carry
// stb_image_write's implementation.
#pragma once

#include <string>

#include "app/driver/driver_target.h"
#include "platform/gles/gles_renderer.h"

namespace app {

// The frame is drawn with `drawWith` (the bands' wrapper over `renderer`,
// as the screen draws it); `renderer` makes the target and reads it back.
DriverScreenshot writeGlesScreenshot(platform::GlesRenderer& renderer, engine::Renderer& drawWith, int width,
                                     int height, const std::string& path);

}  // namespace app
