// Keeps a stored file in the browser: its folder is read back from
// IndexedDB before the game starts (web_storage.js), and every change of
// the file is written through to IndexedDB, so settings survive a reload and
// a closed tab.
#pragma once

#include <string>

namespace platform {

class WebFileSync {
 public:
  explicit WebFileSync(std::string path) : path_(std::move(path)) {}
  // Cheap (one stat of the in-memory copy): starts a write to IndexedDB
  // when the file changed since the last call.
  void poll();

 private:
  std::string path_;
  long long lastStamp_ = -1;
};

}  // namespace platform
