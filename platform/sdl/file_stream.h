// Files for SDL's loaders (pictures, fonts, sounds): read whole into memory
// first, only when they are regular files within a bound, so that a pipe or
// a device in an asset's place never stalls the game and a huge file is
// never handed to a decoder.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <memory>
#include <string>

namespace platform {

// More than any picture, font or sound the game ships.
inline constexpr size_t kMaxMediaFileBytes = 64u * 1024 * 1024;

// The bytes of `path`; null with `why` set when it is missing, no regular
// file, over kMaxMediaFileBytes or unreadable.
std::shared_ptr<const std::string> readMediaFile(const std::string& path, std::string& why);

// A read-only SDL stream over `bytes`, which must outlive it (null when SDL
// cannot make one).
SDL_RWops* streamOver(const std::string& bytes);

}  // namespace platform
