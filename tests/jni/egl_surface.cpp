// What GLSurfaceView does with EGL for its host, for the JVM tests: a GLES2
// context with a window-sized framebuffer (a pbuffer on Mesa) made current
// on the calling thread, destroyed as the view destroys it on pause, and
// the framebuffer's pixels read back. Exported for the test's EglSurface class.
#include <GLES2/gl2.h>
#include <jni.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/gles/egl_context.h"

#define EGL_SURFACE_CONCAT2(a, b) a##b
#define EGL_SURFACE_CONCAT(a, b) EGL_SURFACE_CONCAT2(a, b)
#define SURFACE_NATIVE(name) EGL_SURFACE_CONCAT(PLUMTODDLE_EGL_SURFACE_PREFIX, _##name)

namespace {

std::unique_ptr<platform::EglContext>& context() {
  static auto* c = new std::unique_ptr<platform::EglContext>;
  return *c;
}

}  // namespace

extern "C" {

JNIEXPORT jboolean JNICALL SURFACE_NATIVE(open)(JNIEnv*, jclass, jint width, jint height) {
  context().reset();  // one context at a time, as the view has
  std::string error;
  context() = platform::EglContext::openHeadless(&error, width, height);
  if (!context()) std::fprintf(stderr, "EglSurface: %s\n", error.c_str());
  return context() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL SURFACE_NATIVE(close)(JNIEnv*, jclass) { context().reset(); }

// The window framebuffer's RGBA pixels, rows from the top; null without a context.
JNIEXPORT jbyteArray JNICALL SURFACE_NATIVE(readPixels)(JNIEnv* env, jclass, jint width, jint height) {
  if (!context() || width <= 0 || height <= 0) return nullptr;
  const size_t row = size_t(width) * 4;
  std::vector<unsigned char> bottomUp(row * size_t(height));
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  if (glGetError() != GL_NO_ERROR) return nullptr;
  jbyteArray out = env->NewByteArray(jsize(bottomUp.size()));
  if (!out) return nullptr;
  for (jint y = 0; y < height; ++y)
    env->SetByteArrayRegion(out, jsize(size_t(y) * row), jsize(row),
                            reinterpret_cast<const jbyte*>(bottomUp.data() + size_t(height - 1 - y) * row));
  return out;
}

}  // extern "C"
