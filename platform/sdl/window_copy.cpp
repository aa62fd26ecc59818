/*
 * Looks up, at run time, the GLX call that copies a rectangle of the back buffer to the window,
 * and wraps it. The lookup needs a GLX context current on the calling thread, and each step that
 * fails leaves the result empty, so that show() does nothing. On platforms without GLX the lookup
 * is compiled out and the result is always empty.
 */
#include "platform/sdl/window_copy.h"

#include <string_view>

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#define PLUMTODDLE_HAS_GLX 1
#endif

namespace platform {

namespace {

// True when `list` (space-separated names) holds `name` whole.
bool listed(const char* list, std::string_view name) {
  if (!list) return false;
  std::string_view rest(list);
  while (!rest.empty()) {
    const size_t end = rest.find(' ');
    // Compares whole names, as a plain substring search would also accept a longer name that
    // merely contains this one.
    if (rest.substr(0, end) == name) return true;
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return false;
}

}  // namespace

WindowCopy WindowCopy::forCurrentContext() {
  WindowCopy found;
#ifdef PLUMTODDLE_HAS_GLX
  // Only a GL library already loaded by SDL's GLX path: never loaded here.
  void* gl = dlopen("libGL.so.1", RTLD_LAZY | RTLD_NOLOAD);
  if (!gl) return found;
  using GetPointer = void* (*)();
  using GetDrawable = unsigned long (*)();
  using QueryContext = int (*)(void*, void*, int, int*);
  using QueryExtensions = const char* (*)(void*, int);
  using GetProc = void* (*)(const unsigned char*);
  auto symbol = [&](const char* name) { return dlsym(gl, name); };
  auto getDisplay = reinterpret_cast<GetPointer>(symbol("glXGetCurrentDisplay"));
  auto getContext = reinterpret_cast<GetPointer>(symbol("glXGetCurrentContext"));
  auto getDrawable = reinterpret_cast<GetDrawable>(symbol("glXGetCurrentDrawable"));
  auto queryContext = reinterpret_cast<QueryContext>(symbol("glXQueryContext"));
  auto queryExtensions = reinterpret_cast<QueryExtensions>(symbol("glXQueryExtensionsString"));
  auto getProc = reinterpret_cast<GetProc>(symbol("glXGetProcAddressARB"));
  if (getDisplay && getContext && getDrawable && queryContext && queryExtensions && getProc) {
    void* display = getDisplay();
    void* context = getContext();
    const unsigned long drawable = getDrawable();
    constexpr int kGlxScreen = 0x800C;
    int screen = 0;
    // The extension list belongs to a screen, so the context's own screen is queried first;
    // glXQueryContext returns 0 on success. The list must be checked because glXGetProcAddressARB
    // can return a pointer even for a function the driver does not support.
    if (display && context && drawable && queryContext(display, context, kGlxScreen, &screen) == 0 &&
        listed(queryExtensions(display, screen), "GLX_MESA_copy_sub_buffer")) {
      found.copy_ =
          reinterpret_cast<CopySubBuffer>(getProc(reinterpret_cast<const unsigned char*>("glXCopySubBufferMESA")));
      // The functions are kept, not their present results, so show() asks for the display and
      // drawable current at each call.
      found.display_ = getDisplay;
      found.drawable_ = getDrawable;
    }
  }
  dlclose(gl);  // still held by SDL
#endif
  return found;
}

void WindowCopy::show(const engine::PixelRect& area, int height) const {
  if (!copy_ || area.empty()) return;
  // The window SDL's context draws to now; GL counts rows from the bottom.
  void* display = display_();
  const unsigned long drawable = drawable_();
  if (!display || !drawable) return;
  // Turns the top-down y into the rectangle's bottom edge counted from below: height 600, y 100
  // and area height 50 give 450.
  copy_(display, drawable, area.x, height - area.y - area.height, area.width, area.height);
}

}  // namespace platform
