// Reading a file that may be anything: only a regular file is read, and
// never waited on (a pipe or a device in its place is refused at once).
#pragma once

#include <string>

namespace engine {

enum class FileRead { Missing, Read, Unreadable };

// Reads `path` whole into `text`. Missing when nothing is there; Unreadable
// (with the reason in `why`) for a folder, a pipe, a device, a link that
// loops, no permission or a read error.
FileRead readRegularFile(const std::string& path, std::string& text, std::string& why);

// Writes all of `data` to `fd`, going on after interruptions; false (errno
// set) when a write fails: a full disk, a file-size limit.
bool writeAll(int fd, const std::string& data);

}  // namespace engine
