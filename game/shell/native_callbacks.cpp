/*
 * Implements the callbacks a host can trigger and finds them by name. Only the rating callback
 * changes anything; the others are empty but can still be looked up.
 */
#include "game/shell/native_callbacks.h"

#include <string_view>

#include "engine/director.h"
#include "engine/store.h"
#include "game/shell/settings_keys.h"

namespace plumtoddle::native {

void AppRated() {
  // The store locks itself: the host may call this from its own thread.
  auto& store = engine::Director::get().store();
  store.setBool(keys::kIsAppRated, true);
  // Writes the flag out at once instead of leaving it to a later flush.
  store.flush();
}

void TimerStart() {}
void KeybackCalled() {}
void LevelScreenCalled() {}
void NextLevelCalled() {}
void callCppMethod() {}

Callback findCallback(const std::string& name) {
  struct Entry {
    std::string_view name;
    Callback fn;
  };
  static constexpr Entry kCallbacks[] = {
      {"AppRated", &AppRated},
      {"TimerStart", &TimerStart},
      {"KeybackCalled", &KeybackCalled},
      {"LevelScreenCalled", &LevelScreenCalled},
      {"NextLevelCalled", &NextLevelCalled},
      {"callCppMethod", &callCppMethod},
  };
  // Names must match exactly, including case; an unknown name falls through to nullptr.
  for (const auto& e : kCallbacks)
    if (e.name == name) return e.fn;
  return nullptr;
}

}  // namespace plumtoddle::native
