/*
 * Finds the data folder, creates it and locks it. The calls go in that order, as the lock opens a
 * folder that must already exist, and an empty path from the first is turned into an error by the
 * second.
 */
#include "app/setup/data_dir.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform {

std::string defaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // Relative values are invalid by the XDG rules and are ignored.
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/plumtoddle";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.local/share/plumtoddle";
  return {};
}

bool ensureDir(const std::string& dir, std::string* error) {
  if (dir.empty()) {
    if (error) *error = "no data folder (set HOME or XDG_DATA_HOME, or pass --data-dir)";
    return false;
  }
  // Each prefix ending before a '/', then the whole path.
  for (size_t i = 1; i <= dir.size(); ++i) {
    if (i < dir.size() && dir[i] != '/') continue;
    // For /a/b the parts are /a and /a/b; starting at 1 keeps the root from giving an empty part.
    const std::string part = dir.substr(0, i);
    struct stat st {};
    if (stat(part.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) {
        if (error) *error = part + " is not a folder";
        return false;
      }
      continue;
    }
    // EEXIST is let through: another process may have made the folder since the stat.
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      if (error) *error = "cannot create " + part + ": " + std::strerror(errno);
      return false;
    }
  }
  return true;
}

DataDirLock::DataDirLock(const std::string& dir) {
  // With O_CLOEXEC a program started by this process does not inherit the descriptor, and so
  // cannot keep the lock alive.
  fd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) return;
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    state_ = State::Held;
    return;
  }
  // Read before close, which may change errno.
  state_ = errno == EWOULDBLOCK ? State::HeldByAnother : State::Unavailable;
  ::close(fd_);
  fd_ = -1;
}

DataDirLock::~DataDirLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace platform
