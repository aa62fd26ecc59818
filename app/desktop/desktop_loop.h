// The interactive main loop of a windowed run: real clock, fixed frames of
// the director's interval, the window presented after a round of frames
// only when the picture can have changed, and between them asleep until
// input or the next frame that can change anything.
#pragma once

#include "app/desktop/runtime.h"

namespace app {

// Runs until the window is closed or the game asks to quit, or (when
// `maxSeconds` > 0) for that long at most (benchmarks).
void runDesktopLoop(Runtime& runtime, double maxSeconds = 0);

}  // namespace app
