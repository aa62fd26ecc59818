/*
 * Moves whole files and buffers through POSIX descriptors, carrying on after short transfers and
 * interrupted calls until the data ends or a real error occurs.
 */
#include "engine/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

FileRead readRegularFile(const std::string& path, std::string& text, std::string& why) {
  // Non-blocking, so that opening a pipe with no writer returns at once.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT) return FileRead::Missing;
    why = std::strerror(errno);
    return FileRead::Unreadable;
  }
  struct stat st {};
  FileRead result = FileRead::Read;
  // The type is taken from the open descriptor, not the path, so the file checked is the file read
  // even if the path is replaced meanwhile.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = S_ISDIR(st.st_mode) ? "a folder" : "not a regular file";
    result = FileRead::Unreadable;
  } else {
    char buf[64 * 1024];
    for (;;) {
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n > 0) {
        // Appends without clearing: earlier contents of `text` stay, and a later read error leaves
        // the part already read.
        text.append(buf, static_cast<size_t>(n));
      } else if (n == 0) {
        break;
      } else if (errno != EINTR) {
        why = std::strerror(errno);
        result = FileRead::Unreadable;
        break;
      }
    }
  }
  ::close(fd);
  return result;
}

bool writeAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write may take fewer bytes than offered: after 4 of 10, the next starts at offset 4 with 6
    // left.
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace engine
