// A headless OpenGL ES 2 context on EGL, without a window: Mesa's
// surfaceless platform when it has one, else the default display with a
// 1x1 pbuffer (or a pbuffer of a given size standing in for a window). For
// the native renderer tests and benchmarks, and a start for the phone build
// (which adds its window surface).
#pragma once

#include <EGL/egl.h>

#include <memory>
#include <string>

namespace platform {

class EglContext {
 public:
  // Opens a display, creates a GLES2 context and makes it current on this
  // thread; nullptr (and `error` says why) when EGL or GLES2 is missing.
  // With a window size, the context draws into a pbuffer of that size as
  // its framebuffer 0 (what a window or a canvas is to the renderer).
  static std::unique_ptr<EglContext> openHeadless(std::string* error = nullptr, int windowWidth = 0,
                                                  int windowHeight = 0);
  ~EglContext();
  EglContext(const EglContext&) = delete;
  EglContext& operator=(const EglContext&) = delete;

  bool makeCurrent();
  // Which way the context was made ("surfaceless" or "pbuffer") and the GL
  // driver's renderer string, for test logs.
  const std::string& how() const { return how_; }
  std::string rendererName() const;

 private:
  EglContext() = default;

  EGLDisplay display_ = EGL_NO_DISPLAY;
  EGLContext context_ = EGL_NO_CONTEXT;
  EGLSurface surface_ = EGL_NO_SURFACE;
  std::string how_;
};

}  // namespace platform
