/*
 * Reads files within a bound and writes whole buffers to a descriptor. The three read functions
 * share one reader, which opens the path, checks through the descriptor what it opened, then
 * copies in chunks until the end or the limit. `why` is filled for refusals and read errors but
 * left alone for a missing file.
 */
#include "engine/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

enum class Part { Whole, Start, End };

// Reads up to `maxBytes` (and one more for the whole file, to tell one that
// grew past the bound); the size is checked before anything is allocated.
FileRead readBounded(const std::string& path, std::string& text, std::string& why, size_t maxBytes, Part part) {
  const bool whole = part == Part::Whole;
  // Non-blocking, so that opening a pipe with no writer returns at once.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT) return FileRead::Missing;
    why = std::strerror(errno);
    return FileRead::Unreadable;
  }
  struct stat st {};
  FileRead result = FileRead::Read;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = S_ISDIR(st.st_mode) ? "a folder" : "not a regular file";
    result = FileRead::Unreadable;
  } else if (whole && st.st_size > 0 && static_cast<unsigned long long>(st.st_size) > maxBytes) {
    why = std::to_string(st.st_size) + " bytes, over the bound of " + std::to_string(maxBytes);
    result = FileRead::TooLarge;
  } else {
    // With a bound of 100, a file that grew after fstat is read to 101 bytes, which the check
    // after the loop turns into TooLarge. At SIZE_MAX the extra byte would wrap the limit to 0.
    const size_t limit = whole && maxBytes < SIZE_MAX ? maxBytes + 1 : maxBytes;
    const auto size = static_cast<unsigned long long>(std::max<off_t>(st.st_size, 0));
    // A 1000-byte file with a bound of 300 is read from offset 700.
    if (part == Part::End && size > maxBytes) ::lseek(fd, static_cast<off_t>(size - maxBytes), SEEK_SET);
    // The size is only a hint for the allocation: the loop goes on until read returns 0, so a file
    // that reports 0 bytes but has content is still read.
    text.reserve(std::min(limit, static_cast<size_t>(std::max<off_t>(st.st_size, 0))));
    char buf[64 * 1024];
    while (text.size() < limit) {
      const ssize_t n = ::read(fd, buf, std::min(sizeof buf, limit - text.size()));
      if (n > 0) {
        text.append(buf, static_cast<size_t>(n));
      } else if (n == 0) {
        break;
      } else if (errno != EINTR) {
        why = std::strerror(errno);
        result = FileRead::Unreadable;
        break;
      }
    }
    if (result == FileRead::Read && whole && text.size() > maxBytes) {
      why = "over the bound of " + std::to_string(maxBytes) + " bytes";
      result = FileRead::TooLarge;
    }
    // Swapping frees the buffer too, which clear() need not do.
    if (result != FileRead::Read) std::string().swap(text);
  }
  ::close(fd);
  return result;
}

}  // namespace

FileRead readRegularFile(const std::string& path, std::string& text, std::string& why, size_t maxBytes) {
  return readBounded(path, text, why, maxBytes, Part::Whole);
}

FileRead readRegularFileStart(const std::string& path, std::string& text, std::string& why, size_t maxBytes) {
  return readBounded(path, text, why, maxBytes, Part::Start);
}

FileRead readRegularFileEnd(const std::string& path, std::string& text, std::string& why, size_t maxBytes) {
  return readBounded(path, text, why, maxBytes, Part::End);
}

bool writeAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write may take fewer bytes than asked; the next round goes on from there.
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace engine
