// The host's native callbacks as plain functions: the JNI bridge exports
// them under the host class's names, and the automation driver's `host NAME`
// command calls them by name.
#pragma once

#include <string>

namespace plumtoddle::native {

// Stores "Is_App_Rated" := true and flushes; safe on any thread.
void AppRated();
// Declared by the host; they have no effect.
void TimerStart();
void KeybackCalled();
void LevelScreenCalled();
void NextLevelCalled();
void callCppMethod();

using Callback = void (*)();
// The callback of that name, or nullptr.
Callback findCallback(const std::string& name);

}  // namespace plumtoddle::native
