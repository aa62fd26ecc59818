// A yes/no question in a native message box over the window.
#pragma once

#include <optional>
#include <string>

#include <SDL.h>

namespace platform {

// true for yes, false for no, nullopt when no box could be shown.
std::optional<bool> askYesNo(SDL_Window* parent, const std::string& title, const std::string& question);

}  // namespace platform
