// Reading a file that may be anything: only a regular file is read, never
// waited on (a pipe or a device in its place is refused at once), and never
// more of it than the caller's bound.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

enum class FileRead { Missing, Read, Unreadable, TooLarge };

// Reads `path` whole into `text`. Missing when nothing is there; TooLarge
// (nothing read, `why` giving the size) when it holds more than `maxBytes`;
// Unreadable (with the reason in `why`) for a folder, a pipe, a device, a
// link that loops, no permission or a read error.
FileRead readRegularFile(const std::string& path, std::string& text, std::string& why, size_t maxBytes);

// Reads at most the first `maxBytes` of `path` into `text` (a longer file is
// cut, not refused); otherwise as readRegularFile.
FileRead readRegularFileStart(const std::string& path, std::string& text, std::string& why, size_t maxBytes);
// Reads at most the last `maxBytes` of `path` (its newest part).
FileRead readRegularFileEnd(const std::string& path, std::string& text, std::string& why, size_t maxBytes);

// Writes all of `data` to `fd`, going on after interruptions; false (errno
// set) when a write fails: a full disk, a file-size limit.
bool writeAll(int fd, const std::string& data);

}  // namespace engine
