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

// An advisory lock on the data folder, held while the object lives (and
// let go by the system when the process ends), so that a second copy of the
// game on the same folder knows it is not alone and saves nothing.
class DataDirLock {
 public:
  enum class State {
    Held,           // this process owns the folder
    HeldByAnother,  // a live process owns it
    Unavailable,    // no lock can be taken here (the folder, or its file system)
  };
  explicit DataDirLock(const std::string& dir);
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;
  State state() const { return state_; }

 private:
  int fd_ = -1;
  State state_ = State::Unavailable;
};

}  // namespace platform
