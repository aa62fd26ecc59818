/*
 * Builds a two-button box, blocks until it is answered, and turns the pressed button's id into the
 * result.
 */
#include "platform/sdl/sdl_dialog.h"

namespace platform {

std::optional<bool> askYesNo(SDL_Window* parent, const std::string& title, const std::string& question) {
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
  };
  const SDL_MessageBoxData data{SDL_MESSAGEBOX_INFORMATION, parent,  title.c_str(), question.c_str(),
                                SDL_arraysize(buttons),     buttons, nullptr};
  int pressed = -1;
  if (SDL_ShowMessageBox(&data, &pressed) != 0) return std::nullopt;
  // Anything but button 1 counts as no, including the initial -1 when no button was chosen.
  return pressed == 1;
}

}  // namespace platform
