// The library's JNI surface: start-up, the host's native callbacks and the
// entries a host uses to run the game headless (the JVM test of the bridge).
//
// Exported names follow the host class path of the build
// (PLUMTODDLE_JNI_PREFIX, e.g. Java_org_plumtoddle_HostActivity); the Java
// class declares them as `static native`.
#include <jni.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "app/android/jni_host.h"
#include "engine/director.h"
#include "engine/event_recorder.h"
#include "engine/headless.h"
#include "engine/log.h"
#include "engine/store.h"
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

constexpr const char* kStoreFile = "settings.json";

struct Bridge {
  JavaVM* vm = nullptr;
  jclass hostClass = nullptr;  // global reference
  std::unique_ptr<JniHost> host;
  std::unique_ptr<engine::HeadlessServices> headless;
  std::unique_ptr<engine::Store> store;
};

Bridge& bridge() {
  static Bridge b;
  return b;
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
  setHost(nullptr);
  Bridge& b = bridge();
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
    std::error_code ignored;
    std::filesystem::create_directories(data, ignored);

    engine::Director::reset();
    auto headless = std::make_unique<engine::HeadlessServices>();
    headless->frameSize = {static_cast<float>(width), static_cast<float>(height)};
    headless->install(assets);
    auto store = std::make_unique<engine::Store>();
    store->setOwnKeys(keys::isGameKey);
    store->open((std::filesystem::path(data) / kStoreFile).string());
    engine::Director::get().setStore(store.get());
    // The director no longer refers to the earlier ones.
    b.headless = std::move(headless);
    b.store = std::move(store);
    setHost(b.host.get());

    if (!Application::instance()) Application::create();
    launched = Application::instance()->applicationDidFinishLaunching();
  });
  return launched ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL HOST_NATIVE(nativeStep)(JNIEnv*, jclass, jint frames) {
  guarded("nativeStep", [&] {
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

JNIEXPORT void JNICALL HOST_NATIVE(nativePause)(JNIEnv*, jclass) {
  guarded("nativePause", [] {
    if (auto* app = Application::instance()) app->applicationDidEnterBackground();
  });
}

JNIEXPORT void JNICALL HOST_NATIVE(nativeResume)(JNIEnv*, jclass) {
  guarded("nativeResume", [] {
    if (auto* app = Application::instance()) app->applicationWillEnterForeground();
  });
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
