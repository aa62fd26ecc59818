// The per-user data folder where the settings and the analytics file live.
#pragma once

#include <string>

namespace platform {

// $XDG_DATA_HOME/plumtoddle (when XDG_DATA_HOME is an absolute path), else
// $HOME/.local/share/plumtoddle; empty when neither can be found.
std::string defaultDataDir();
// Creates `dir` and its missing parents (new folders private to the user).
// false with `error` set when it cannot be made or is not a folder.
bool ensureDir(const std::string& dir, std::string* error);

}  // namespace platform
