// The interactive main loop of a windowed run: real clock, fixed frames of
// the director's interval, the window presented after a round of frames
// only when the picture can have changed.
#pragma once

#include "app/desktop/runtime.h"

namespace app {

// Runs until the window is closed or the game asks to quit.
void runDesktopLoop(Runtime& runtime);

}  // namespace app
