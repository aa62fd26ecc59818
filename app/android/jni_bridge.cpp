// The library's JNI surface: start-up, the host's native callbacks, the
// game on the host's GLSurfaceView (its surface, frames, touches, back key,
// pause and resume, the automation driver) and the entries a host uses to
// run the game headless (the JVM test of the bridge).
//
// Exported names follow the host class path of the build
// (PLUMTODDLE_JNI_PREFIX, e.g. Java_org_plumtoddle_HostActivity); the Java
// class declares them as `static native`.
#include <jni.h>

#include <charconv>
#include <memory>
#include <string>
#include <thread>

#include "app/android/android_core.h"
#include "app/android/jni_host.h"
#include "app/setup/game_setup.h"
#include "engine/director.h"
#include "engine/event_recorder.h"
#include "engine/headless.h"
#include "engine/log.h"
#include "game/shell/admob_helper.h"
#include "game/shell/application.h"
#include "game/shell/config.h"
#include "game/shell/native_callbacks.h"
#include "game/shell/settings_keys.h"

#ifndef PLUMTODDLE_JNI_PREFIX
#error "PLUMTODDLE_JNI_PREFIX must name the host class, e.g. Java_org_plumtoddle_HostActivity"
#endif

#define PLUMTODDLE_CONCAT2(a, b) a##b
#define PLUMTODDLE_CONCAT(a, b) PLUMTODDLE_CONCAT2(a, b)
#define HOST_NATIVE(name) PLUMTODDLE_CONCAT(PLUMTODDLE_JNI_PREFIX, _##name)

namespace plumtoddle::android {
namespace {

struct Bridge {
  JavaVM* vm = nullptr;
  jclass hostClass = nullptr;  // global reference
  std::unique_ptr<JniHost> host;
  std::unique_ptr<engine::HeadlessServices> headless;
  std::unique_ptr<app::GameSetup> setup;  // destroyed before the services it installed
  // The game on the host's GL surface (nativeStart); one game at a time,
  // either this or the headless one.
  std::unique_ptr<app::AndroidCore> core;
};

// Lives as long as the process, never destroyed: its game must not be torn
// down by the library's static destructors after the engine's own are gone.
Bridge& bridge() {
  static Bridge* b = new Bridge;
  return *b;
}

// Resolves the host class once, while a Java caller's class loader is at
// hand: threads started by native code could not find app classes later.
void resolveHostClass(JNIEnv* env) {
  Bridge& b = bridge();
  if (b.hostClass) return;
  const std::string path = config::hostClassPath();
  jclass local = env->FindClass(path.c_str());
  if (!local) {
    clearPendingException(env);  // host calls are then skipped
    return;
  }
  b.hostClass = static_cast<jclass>(env->NewGlobalRef(local));
  env->DeleteLocalRef(local);
  b.host = std::make_unique<JniHost>(b.vm, b.hostClass);
  setHost(b.host.get());
}

std::string toString(JNIEnv* env, jstring s) {
  if (!s) return {};
  const char* chars = env->GetStringUTFChars(s, nullptr);
  if (!chars) {
    clearPendingException(env);
    return {};
  }
  std::string out(chars);
  env->ReleaseStringUTFChars(s, chars);
  return out;
}

// Native code must not let a C++ exception unwind into the VM.
template <class F>
void guarded(const char* entry, F&& body) {
  try {
    body();
  } catch (const std::exception& e) {
    engine::logLine(std::string() + entry + " failed: " + e.what());
  } catch (...) {
    engine::logLine(std::string() + entry + " failed");
  }
}

// The bridge operations a host can ask for by host method name.
using BridgeOp = void (*)();
BridgeOp findBridgeOp(const std::string& hostMethod) {
  struct Entry {
    const char* name;
    BridgeOp op;
  };
  static constexpr Entry kOps[] = {
      {"showFullAd", &AdmobHelper::showAdFullScreen}, {"extiDialog", &AdmobHelper::exitDialog},
      {"moreGames", &AdmobHelper::moreGames},         {"rateUs", &AdmobHelper::rateUs},
      {"shareApp", &AdmobHelper::shareApp},
  };
  for (const auto& e : kOps)
    if (hostMethod == e.name) return e.op;
  return nullptr;
}

}  // namespace
}  // namespace plumtoddle::android

using namespace plumtoddle;
using namespace plumtoddle::android;

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  bridge().vm = vm;
  JNIEnv* env = nullptr;
  if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
  guarded("JNI_OnLoad", [&] { resolveHostClass(env); });
  return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* vm, void*) {
  Bridge& b = bridge();
  // The game goes first: its settings are written.
  guarded("JNI_OnUnload", [&] {
    b.core.reset();
    b.setup.reset();
  });
  setHost(nullptr);
  JNIEnv* env = nullptr;
  if (b.hostClass && vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK)
    env->DeleteGlobalRef(b.hostClass);
  b.hostClass = nullptr;
  b.host.reset();
}

// The host's start-up entry: the one application object, replacing any
// earlier one.
JNIEXPORT void JNICALL HOST_NATIVE(nativeInit)(JNIEnv* env, jclass) {
  guarded("nativeInit", [&] {
    resolveHostClass(env);
    Application::create();
    engine::logLine("application created; host class " + config::hostClassPath() +
                    (bridge().hostClass ? "" : " not found, host calls skipped"));
  });
}

// Launches the game headless on a screen of width x height pixels, with the
// stored settings in `dataDir` and the assets read from `assetsDir`.
JNIEXPORT jboolean JNICALL HOST_NATIVE(nativeLaunch)(JNIEnv* env, jclass, jint width, jint height, jstring dataDir,
                                                     jstring assetsDir) {
  bool launched = false;
  guarded("nativeLaunch", [&] {
    Bridge& b = bridge();
    const std::string data = toString(env, dataDir);
    const std::string assets = toString(env, assetsDir);
    if (data.empty() || assets.empty() || width <= 0 || height <= 0) {
      engine::logLine("nativeLaunch needs a screen size, a data folder and an assets folder");
      return;
    }
    // An earlier launch's game is torn down before its services go.
    b.core.reset();
    b.setup.reset();
    b.headless = std::make_unique<engine::HeadlessServices>();
    b.headless->frameSize = {static_cast<float>(width), static_cast<float>(height)};
    b.headless->device.setEventSink([](nlohmann::json e) { engine::Director::get().events().record(std::move(e)); });
    app::GameSetupConfig setup;
    setup.services = b.headless->services();
    setup.assetDir = assets;
    setup.dataDir = data;
    setup.driven = true;  // nativeEvents drains them
    setup.ownKeys = keys::isGameKey;
    b.setup = std::make_unique<app::GameSetup>(setup);
    setHost(b.host.get());

    if (!Application::instance()) Application::create();
    launched = Application::instance()->applicationDidFinishLaunching();
  });
  return launched ? JNI_TRUE : JNI_FALSE;
}

// The headless game's clock (the drawing game runs its own, or the driver's).
JNIEXPORT void JNICALL HOST_NATIVE(nativeStep)(JNIEnv*, jclass, jint frames) {
  guarded("nativeStep", [&] {
    if (bridge().core) {
      engine::logLine("nativeStep: the game on the surface runs its own clock");
      return;
    }
    auto& director = engine::Director::get();
    for (jint i = 0; i < frames; ++i) director.tick(1.0 / 60.0);
  });
}

// Everything recorded since the last call, as a JSON array (ASCII).
JNIEXPORT jstring JNICALL HOST_NATIVE(nativeEvents)(JNIEnv* env, jclass) {
  std::string text = "[]";
  guarded("nativeEvents", [&] {
    nlohmann::json all = nlohmann::json::array();
    for (auto& e : engine::Director::get().events().drain()) all.push_back(std::move(e));
    text = all.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
  });
  return env->NewStringUTF(text.c_str());
}

// Activity.onPause / onResume, on the UI thread.
JNIEXPORT void JNICALL HOST_NATIVE(nativePause)(JNIEnv*, jclass) {
  guarded("nativePause", [] {
    if (auto* core = bridge().core.get()) return core->pause();
    if (auto* app = Application::instance()) app->applicationDidEnterBackground();
  });
}

JNIEXPORT void JNICALL HOST_NATIVE(nativeResume)(JNIEnv*, jclass) {
  guarded("nativeResume", [] {
    if (auto* core = bridge().core.get()) return core->resume();
    if (auto* app = Application::instance()) app->applicationWillEnterForeground();
  });
}

// ---- the game on the host's GLSurfaceView

// Activity.onCreate (UI thread): where the settings and the assets are and
// the device's language. The game launches at the surface's first size.
// Replaces any earlier game; false when a folder is missing.
JNIEXPORT jboolean JNICALL HOST_NATIVE(nativeStart)(JNIEnv* env, jclass, jstring dataDir, jstring assetsDir,
                                                    jstring language) {
  bool started = false;
  guarded("nativeStart", [&] {
    Bridge& b = bridge();
    app::AndroidFolders folders{toString(env, dataDir), toString(env, assetsDir), toString(env, language)};
    if (folders.dataDir.empty() || folders.assetDir.empty()) {
      engine::logLine("nativeStart needs a data folder and an assets folder");
      return;
    }
    resolveHostClass(env);
    b.core.reset();
    b.setup.reset();
    b.headless.reset();
    b.core = std::make_unique<app::AndroidCore>(std::move(folders), b.host.get());
    started = true;
  });
  return started ? JNI_TRUE : JNI_FALSE;
}

// Before the surface's first size: the automation driver (nativeCommand)
// runs the clock. `seed`: decimal, every bit of 64 counts; empty for none.
// false when there is no game started or the seed is not a number.
JNIEXPORT jboolean JNICALL HOST_NATIVE(nativeAutomate)(JNIEnv* env, jclass, jstring seed) {
  bool ok = false;
  guarded("nativeAutomate", [&] {
    auto* core = bridge().core.get();
    if (!core || core->launched()) return;
    const std::string text = toString(env, seed);
    std::optional<uint64_t> value;
    if (!text.empty()) {
      uint64_t n = 0;
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
      if (ec != std::errc() || end != text.data() + text.size()) return;
      value = n;
    }
    core->automate(value);
    ok = true;
  });
  return ok ? JNI_TRUE : JNI_FALSE;
}

// GLSurfaceView.Renderer.onSurfaceCreated (GL thread): a new context is
// current. false (with a log line) when nothing can be drawn on it.
JNIEXPORT jboolean JNICALL HOST_NATIVE(nativeSurfaceCreated)(JNIEnv*, jclass) {
  bool ok = false;
  guarded("nativeSurfaceCreated", [&] {
    auto* core = bridge().core.get();
    if (!core) return;
    std::string error;
    ok = core->surfaceCreated(&error);
    if (!ok) engine::logLine("display: " + error);
  });
  return ok ? JNI_TRUE : JNI_FALSE;
}

// onSurfaceChanged (GL thread): the surface's size in pixels.
JNIEXPORT void JNICALL HOST_NATIVE(nativeSurfaceChanged)(JNIEnv*, jclass, jint width, jint height) {
  guarded("nativeSurfaceChanged", [&] {
    if (auto* core = bridge().core.get()) core->surfaceChanged(width, height);
  });
}

// onDrawFrame (GL thread).
JNIEXPORT void JNICALL HOST_NATIVE(nativeDrawFrame)(JNIEnv*, jclass) {
  guarded("nativeDrawFrame", [] {
    if (auto* core = bridge().core.get()) core->drawFrame();
  });
}

// onTouchEvent (UI thread): each finger by its pointer id, at the
// surface's pixels (origin top-left), handed to the game at its next frame.
JNIEXPORT void JNICALL HOST_NATIVE(nativeTouchDown)(JNIEnv*, jclass, jint pointer, jfloat x, jfloat y) {
  guarded("touch", [&] {
    if (auto* core = bridge().core.get()) core->input().down(pointer, x, y);
  });
}
JNIEXPORT void JNICALL HOST_NATIVE(nativeTouchMove)(JNIEnv*, jclass, jint pointer, jfloat x, jfloat y) {
  guarded("touch", [&] {
    if (auto* core = bridge().core.get()) core->input().move(pointer, x, y);
  });
}
JNIEXPORT void JNICALL HOST_NATIVE(nativeTouchUp)(JNIEnv*, jclass, jint pointer, jfloat x, jfloat y) {
  guarded("touch", [&] {
    if (auto* core = bridge().core.get()) core->input().up(pointer, x, y);
  });
}
JNIEXPORT void JNICALL HOST_NATIVE(nativeTouchCancel)(JNIEnv*, jclass) {
  guarded("touch", [&] {
    if (auto* core = bridge().core.get()) core->input().cancelAll();
  });
}
// The back key's release (UI thread).
JNIEXPORT void JNICALL HOST_NATIVE(nativeBackKey)(JNIEnv*, jclass) {
  guarded("touch", [&] {
    if (auto* core = bridge().core.get()) core->input().backKey();
  });
}

// One automation driver command (GL thread, after nativeAutomate); its
// one-line JSON answer (docs/automation.md).
JNIEXPORT jstring JNICALL HOST_NATIVE(nativeCommand)(JNIEnv* env, jclass, jstring line) {
  std::string answer = R"({"ok":false,"error":"the game has not started"})";
  guarded("nativeCommand", [&] {
    if (auto* core = bridge().core.get()) answer = core->command(toString(env, line));
  });
  return env->NewStringUTF(answer.c_str());
}

// Activity.onDestroy (UI thread): the settings written, the game released;
// the GL context is gone by then and is not touched.
JNIEXPORT void JNICALL HOST_NATIVE(nativeStop)(JNIEnv*, jclass) {
  guarded("nativeStop", [] { bridge().core.reset(); });
}

// The host's self-check: makes the bridge call the host method of that name
// as the game would, on this thread or on a fresh native thread (which has
// no JNI environment until the bridge attaches one). False for an unknown name.
JNIEXPORT jboolean JNICALL HOST_NATIVE(nativeHostOp)(JNIEnv* env, jclass, jstring hostMethod, jboolean onNativeThread) {
  bool known = false;
  guarded("nativeHostOp", [&] {
    BridgeOp op = findBridgeOp(toString(env, hostMethod));
    if (!op) return;
    known = true;
    if (onNativeThread)
      std::thread(op).join();
    else
      op();
  });
  return known ? JNI_TRUE : JNI_FALSE;
}

// ---- the host's native callbacks
JNIEXPORT void JNICALL HOST_NATIVE(AppRated)(JNIEnv*, jobject) { guarded("AppRated", native::AppRated); }
JNIEXPORT void JNICALL HOST_NATIVE(TimerStart)(JNIEnv*, jobject) { native::TimerStart(); }
JNIEXPORT void JNICALL HOST_NATIVE(KeybackCalled)(JNIEnv*, jobject) { native::KeybackCalled(); }
JNIEXPORT void JNICALL HOST_NATIVE(LevelScreenCalled)(JNIEnv*, jobject) { native::LevelScreenCalled(); }
JNIEXPORT void JNICALL HOST_NATIVE(NextLevelCalled)(JNIEnv*, jobject) { native::NextLevelCalled(); }
JNIEXPORT void JNICALL HOST_NATIVE(callCppMethod)(JNIEnv*, jobject) { native::callCppMethod(); }

}  // extern "C"
