/*
 * Reads a media file whole into shared memory and wraps such bytes in an SDL stream that reads
 * them in place, without a copy.
 */
#include "platform/sdl/file_stream.h"

#include <climits>

#include "engine/regular_file.h"

namespace platform {

std::shared_ptr<const std::string> readMediaFile(const std::string& path, std::string& why) {
  auto bytes = std::make_shared<std::string>();
  switch (engine::readRegularFile(path, *bytes, why, kMaxMediaFileBytes)) {
    case engine::FileRead::Read:
      return bytes;
    case engine::FileRead::Missing:
      why = "no such file";
      return nullptr;
    case engine::FileRead::TooLarge:
    case engine::FileRead::Unreadable:
      return nullptr;
  }
  return nullptr;
}

SDL_RWops* streamOver(const std::string& bytes) {
  // Keeps the int cast below from overflowing for anything readMediaFile returns: 64 MiB is
  // 67108864 bytes.
  static_assert(kMaxMediaFileBytes <= size_t(INT_MAX), "SDL streams take an int size");
  return SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
}

}  // namespace platform
