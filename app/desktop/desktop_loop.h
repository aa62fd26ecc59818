// The interactive main loop of a windowed run: real clock, fixed frames of
// the director's interval, the window drawn after each round of frames.
#pragma once

#include "app/desktop/runtime.h"

namespace app {

// Runs until the window is closed or the game asks to quit.
void runDesktopLoop(Runtime& runtime);

}  // namespace app
