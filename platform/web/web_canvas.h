// The page's canvas with a WebGL 1 context on it, and the engine's view of
// it. The page sizes the canvas (the window's safe area, in device pixels); the view reports that size at every frame,
// so the director's viewport follows a resized window.
#pragma once

#include <emscripten/html5.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/services.h"

namespace platform {

class WebCanvas {
 public:
  // Makes the context current; nullptr (and `error`) when the browser has
  // no WebGL. `preserveBuffer`: the drawing buffer keeps its pixels between
  // frames (a frame can be drawn only where it changed).
  static std::unique_ptr<WebCanvas> open(const std::string& selector, std::string* error, bool preserveBuffer = true);
  ~WebCanvas();
  WebCanvas(const WebCanvas&) = delete;
  WebCanvas& operator=(const WebCanvas&) = delete;

  // The drawing buffer's size in pixels.
  int width() const;
  int height() const;
  std::unique_ptr<engine::View> makeView(const std::string& name) const;
  // Called when the browser takes the context away (the browser is told
  // the page wants it back), and when it gives it back, with the context
  // current again and every object of it to be made anew.
  void onContextLost(std::function<void()> lost);
  void onContextRestored(std::function<void()> restored);

 private:
  explicit WebCanvas(std::string selector) : selector_(std::move(selector)) {}
  static EM_BOOL contextLost(int, const void*, void* self);
  static EM_BOOL contextRestored(int, const void*, void* self);

  std::string selector_;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
  std::function<void()> lost_, restored_;
};

}  // namespace platform
