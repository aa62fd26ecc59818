#include "app/desktop/gl_driver_warmup.h"

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <system_error>

namespace app {

namespace {

// GLX's attribute names (GL/glx.h), for a plain double-buffered RGBA visual.
constexpr int kGlxRgba = 4, kGlxDoubleBuffer = 5, kNone = 0;

// SDL's video on X11 with its own GL library (a library of one's own,
// SDL_OPENGL_LIBRARY, is left to SDL).
bool willOpenX11Window() {
  const char* display = std::getenv("DISPLAY");
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return display && *display && (!driver || std::strcmp(driver, "x11") == 0) && !std::getenv("SDL_OPENGL_LIBRARY");
}

}  // namespace

std::unique_ptr<GlDriverWarmup> GlDriverWarmup::start() {
  if (!willOpenX11Window()) return nullptr;
  // Two threads on two connections: Xlib must be told before its first call
  // (libX11 1.8 does so itself; SDL asks too, later).
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
  using InitThreads = int (*)();
  auto initThreads = x11 ? reinterpret_cast<InitThreads>(dlsym(x11, "XInitThreads")) : nullptr;
  if (!initThreads || !initThreads()) return nullptr;
  std::unique_ptr<GlDriverWarmup> w(new GlDriverWarmup());
  try {
    w->thread_ = std::thread([p = w.get()] { p->load(); });
  } catch (const std::system_error&) {
    return nullptr;  // SDL loads it itself, as it always can
  }
  return w;
}

void GlDriverWarmup::load() {
  // Both libraries stay loaded: SDL uses them next.
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
  void* gl = x11 ? dlopen("libGL.so.1", RTLD_NOW | RTLD_LOCAL) : nullptr;
  if (!gl) return;
  using OpenDisplay = void* (*)(const char*);
  using DefaultScreen = int (*)(void*);
  using Free = int (*)(void*);
  using ChooseVisual = void* (*)(void*, int, int*);
  auto openDisplay = reinterpret_cast<OpenDisplay>(dlsym(x11, "XOpenDisplay"));
  auto defaultScreen = reinterpret_cast<DefaultScreen>(dlsym(x11, "XDefaultScreen"));
  auto xFree = reinterpret_cast<Free>(dlsym(x11, "XFree"));
  auto chooseVisual = reinterpret_cast<ChooseVisual>(dlsym(gl, "glXChooseVisual"));
  closeDisplay_ = dlsym(x11, "XCloseDisplay");
  if (!openDisplay || !defaultScreen || !xFree || !chooseVisual || !closeDisplay_) return;
  display_ = openDisplay(nullptr);
  if (!display_) return;
  // Choosing a visual starts GLX on the display, which loads its driver.
  int attributes[] = {kGlxRgba, kGlxDoubleBuffer, kNone};
  if (void* visual = chooseVisual(display_, defaultScreen(display_), attributes)) xFree(visual);
}

GlDriverWarmup::~GlDriverWarmup() {
  if (thread_.joinable()) thread_.join();
  using CloseDisplay = int (*)(void*);
  if (display_ && closeDisplay_) reinterpret_cast<CloseDisplay>(closeDisplay_)(display_);
}

}  // namespace app
