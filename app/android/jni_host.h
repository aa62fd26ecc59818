// The host activity reached through JNI: each operation calls a static
// method of the host class, looked up by name and signature at the call.
#pragma once

#include <jni.h>

#include "game/shell/host.h"

namespace plumtoddle::android {

class JniHost : public Host {
 public:
  // `hostClass` is a global reference owned by the caller.
  JniHost(JavaVM* vm, jclass hostClass) : vm_(vm), class_(hostClass) {}

  void SET_GAME_ANALITICS_DATA(const std::string& screen, const std::string& event, int value) override;
  void showFullAd() override;
  void extiDialog() override;
  void moreGames() override;
  void rateUs() override;
  void shareApp() override;

 private:
  // Calls static void `name()` of the host class; nothing when it is missing.
  void callVoid(const char* name);

  JavaVM* vm_;
  jclass class_;
};

// The JNI environment of the calling thread, attached for the life of the
// object when the thread had none (and detached again afterwards).
class ScopedEnv {
 public:
  explicit ScopedEnv(JavaVM* vm);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  JNIEnv* get() const { return env_; }

 private:
  JavaVM* vm_;
  JNIEnv* env_ = nullptr;
  bool attached_ = false;
};

// Clears a pending Java exception (otherwise the next JNI call aborts the
// process); true when there was one.
bool clearPendingException(JNIEnv* env);

}  // namespace plumtoddle::android
