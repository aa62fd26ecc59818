/*
 * Opens an OpenGL ES 2 context that needs no on-screen window. It tries Mesa's surfaceless
 * platform, falls back to the default display, then chooses a config, creates the context and,
 * where one is needed, an off-screen pbuffer, and makes the context current. Each step needs the
 * one before it. The object owns the display connection, surface and context, and its destructor
 * releases as much as was reached.
 */
#include "platform/gles/egl_context.h"

#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstdio>
#include <cstring>

namespace platform {

namespace {

bool hasExtension(const char* list, const char* name) {
  if (!list) return false;
  const size_t n = std::strlen(name);
  // Accepts whole words of the space-separated list, so a name that is merely the start of a
  // longer one does not count. Testing p == list first avoids reading the character before the
  // string.
  for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += n)
    if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
  return false;
}

// eglGetError reports on the latest EGL call of this thread and then clears the code, so this must
// run before another EGL call is made.
std::string eglError(const char* what) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%04x", unsigned(eglGetError()));
  return std::string(what) + " failed (EGL error " + code + ")";
}

}  // namespace

std::unique_ptr<EglContext> EglContext::openHeadless(std::string* error, int windowWidth, int windowHeight) {
  // An early return destroys this half-built object, whose destructor undoes the steps taken so
  // far. The error text is built before that, so the clean-up calls cannot change its code.
  std::unique_ptr<EglContext> c(new EglContext());
  auto fail = [&](const std::string& why) -> std::unique_ptr<EglContext> {
    if (error) *error = why;
    return nullptr;
  };

  // Surfaceless needs neither X nor a GPU device node.
  const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay)
      c->display_ = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    // A display that fails to initialise is forgotten, which leads to the default display below
    // and keeps the destructor from terminating it.
    if (c->display_ != EGL_NO_DISPLAY && !eglInitialize(c->display_, nullptr, nullptr)) c->display_ = EGL_NO_DISPLAY;
  }
  bool surfaceless = c->display_ != EGL_NO_DISPLAY;
  if (!surfaceless) {
    c->display_ = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (c->display_ == EGL_NO_DISPLAY) return fail("no EGL display");
    if (!eglInitialize(c->display_, nullptr, nullptr)) {
      c->display_ = EGL_NO_DISPLAY;
      return fail(eglError("eglInitialize"));
    }
  }
  // eglCreateContext makes a context for the API bound at that moment, so this comes first.
  if (!eglBindAPI(EGL_OPENGL_ES_API)) return fail(eglError("eglBindAPI"));

  const bool window = windowWidth > 0 && windowHeight > 0;
  // Going without a surface takes three things: no window size asked for, the surfaceless display,
  // and a driver that can make a context current with no surface.
  const bool noSurface = !window && surfaceless &&
                         hasExtension(eglQueryString(c->display_, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context");
  // A surface type of 0 demands no surface support at all. Leaving the attribute out would not do
  // the same, since EGL then asks for window support.
  const EGLint attributes[] = {EGL_RENDERABLE_TYPE,
                               EGL_OPENGL_ES2_BIT,
                               EGL_SURFACE_TYPE,
                               noSurface ? 0 : EGL_PBUFFER_BIT,
                               EGL_RED_SIZE,
                               8,
                               EGL_GREEN_SIZE,
                               8,
                               EGL_BLUE_SIZE,
                               8,
                               EGL_ALPHA_SIZE,
                               8,
                               EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  // eglChooseConfig also succeeds when nothing matches, hence the test of count.
  if (!eglChooseConfig(c->display_, attributes, &config, 1, &count) || count < 1)
    return fail(eglError("eglChooseConfig (GLES2, RGBA8)"));
  const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
  c->context_ = eglCreateContext(c->display_, config, EGL_NO_CONTEXT, contextAttributes);
  if (c->context_ == EGL_NO_CONTEXT) return fail(eglError("eglCreateContext (GLES2)"));
  if (!noSurface) {
    // Without a window size the pbuffer is 1 x 1, just enough to make the context current.
    const EGLint pbuffer[] = {EGL_WIDTH, window ? windowWidth : 1, EGL_HEIGHT, window ? windowHeight : 1, EGL_NONE};
    c->surface_ = eglCreatePbufferSurface(c->display_, config, pbuffer);
    if (c->surface_ == EGL_NO_SURFACE) return fail(eglError("eglCreatePbufferSurface"));
  }
  c->how_ = noSurface ? "surfaceless" : "pbuffer";
  if (!c->makeCurrent()) return fail(eglError("eglMakeCurrent"));
  return c;
}

bool EglContext::makeCurrent() { return eglMakeCurrent(display_, surface_, surface_, context_) == EGL_TRUE; }

std::string EglContext::rendererName() const {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  // glGetString gives null when no context is current, and that becomes an empty name.
  return name ? name : "";
}

EglContext::~EglContext() {
  if (display_ == EGL_NO_DISPLAY) return;
  // The context is released first, because EGL puts off destroying one that is still current.
  // eglTerminate comes last, as the destroy calls need an initialised display.
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (surface_ != EGL_NO_SURFACE) eglDestroySurface(display_, surface_);
  if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
  eglTerminate(display_);
}

}  // namespace platform
