/*
 * Carries the game's host calls into Java. Each call takes the thread's JNI environment through
 * ScopedEnv, looks up the static method, invokes it and clears whatever exception it left. A
 * missing environment, class or method ends the call quietly, so the game goes on without the
 * host.
 */
#include "app/android/jni_host.h"

#include "app/android/java_string.h"

namespace plumtoddle::android {

ScopedEnv::ScopedEnv(JavaVM* vm) : vm_(vm) {
  if (!vm_) return;
  void* env = nullptr;
  const jint status = vm_->GetEnv(&env, JNI_VERSION_1_6);
  if (status == JNI_OK) {
    env_ = static_cast<JNIEnv*>(env);
  } else if (status == JNI_EDETACHED) {
    JNIEnv* attachedEnv = nullptr;
    if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&attachedEnv), nullptr) == JNI_OK) {
      env_ = attachedEnv;
      attached_ = true;
    }
  }
}

ScopedEnv::~ScopedEnv() {
  // Detaches only what this object attached. A Java thread, or an outer ScopedEnv on the same
  // thread, keeps its environment.
  if (attached_) vm_->DetachCurrentThread();
}

bool clearPendingException(JNIEnv* env) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  return true;
}

namespace {

// A static method of the host class, or nullptr (exception cleared).
jmethodID findStatic(JNIEnv* env, jclass cls, const char* name, const char* signature) {
  // The class is null when the host class was never resolved, and GetStaticMethodID must not be
  // given null.
  if (!cls) return nullptr;
  jmethodID id = env->GetStaticMethodID(cls, name, signature);
  if (!id) clearPendingException(env);
  return id;
}

// A local reference released when the scope ends.
class LocalRef {
 public:
  LocalRef(JNIEnv* env, jobject ref) : env_(env), ref_(ref) {}
  ~LocalRef() {
    if (ref_) env_->DeleteLocalRef(ref_);
  }
  LocalRef(const LocalRef&) = delete;
  LocalRef& operator=(const LocalRef&) = delete;
  jstring str() const { return static_cast<jstring>(ref_); }

 private:
  JNIEnv* env_;
  jobject ref_;
};

// Goes through UTF-16 because NewStringUTF expects modified UTF-8, which encodes characters beyond
// U+FFFF differently. Returns a local reference that the caller must release, or null with an
// exception pending.
jstring newJavaString(JNIEnv* env, const std::string& text) {
  const std::u16string utf16 = utf8ToUtf16(text);
  return env->NewString(reinterpret_cast<const jchar*>(utf16.data()), static_cast<jsize>(utf16.size()));
}

}  // namespace

void JniHost::callVoid(const char* name) {
  ScopedEnv env(vm_);
  if (!env.get()) return;
  jmethodID method = findStatic(env.get(), class_, name, "()V");
  if (!method) return;
  env.get()->CallStaticVoidMethod(class_, method);
  // An exception thrown by the host must not reach the game's next call.
  clearPendingException(env.get());
}

void JniHost::SET_GAME_ANALITICS_DATA(const std::string& screen, const std::string& event, int value) {
  ScopedEnv env(vm_);
  JNIEnv* e = env.get();
  if (!e) return;
  jmethodID method = findStatic(e, class_, "SET_GAME_ANALITICS_DATA", "(Ljava/lang/String;Ljava/lang/String;I)V");
  if (!method) return;
  // Declared after env and therefore destroyed before it, so both references are deleted while the
  // thread is still attached.
  LocalRef jscreen(e, newJavaString(e, screen));
  LocalRef jevent(e, newJavaString(e, event));
  if (!jscreen.str() || !jevent.str()) {
    clearPendingException(e);  // out of memory
    return;
  }
  e->CallStaticVoidMethod(class_, method, jscreen.str(), jevent.str(), static_cast<jint>(value));
  // Runs before the LocalRef destructors and the detach, so the host's exception is gone by then.
  clearPendingException(e);
}

void JniHost::showFullAd() { callVoid("showFullAd"); }
void JniHost::extiDialog() { callVoid("extiDialog"); }
void JniHost::moreGames() { callVoid("moreGames"); }
void JniHost::rateUs() { callVoid("rateUs"); }
void JniHost::shareApp() { callVoid("shareApp"); }

}  // namespace plumtoddle::android
