// Shows parts of a window's back buffer without swapping it, so the back
// buffer keeps the frame for the next one to be drawn over in parts. Uses
// GLX_MESA_copy_sub_buffer, which Mesa's drivers offer on X11, looked up at
// run time from the GL library SDL loaded (nothing more is linked). Where it
// is missing (EGL, Wayland, other drivers) the window swaps whole frames.
#pragma once

#include "engine/geometry.h"

namespace platform {

class WindowCopy {
 public:
  // For the GLX context current on this thread; not available() when there
  // is none or it lacks the extension.
  static WindowCopy forCurrentContext();
  bool available() const { return copy_ != nullptr; }
  // Shows `area` (window pixels, y down) of a back buffer `height` pixels tall.
  void show(const engine::PixelRect& area, int height) const;

 private:
  using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int width, int height);
  CopySubBuffer copy_ = nullptr;
  void* (*display_)() = nullptr;
  unsigned long (*drawable_)() = nullptr;
};

}  // namespace platform
