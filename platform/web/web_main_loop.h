// The page's frame loop on requestAnimationFrame: game time advances in
// fixed frames of the director's interval (1/60 s) from the page's clock,
// catching up at most a few frames after a stall, and the picture is drawn
// after each round that ran a frame. Nothing runs while the tab is hidden
// (the browser stops animation frames).
// While the game says that ticking changes nothing for a while (quietFor),
// the loop asks for no animation frames: it sleeps until the frame before
// the next change, woken at once by input, a resize, the tab shown again or
// wakeWebLoop(); on waking it ticks every frame it slept through, so the
// game's time stays exact.
#pragma once

#include <functional>

namespace platform {

struct WebLoopCallbacks {
  std::function<void(double dt)> tick;  // one frame of game time
  std::function<void()> draw;           // draws and shows the current frame
  std::function<bool()> paused;         // true: no game time passes (hidden, driven)
  std::function<void()> afterRound;     // every round, drawn or not
  // Seconds of game time during which ticking changes nothing the player
  // can see or hear (0: the next frame may); none: the loop never sleeps.
  std::function<double()> quietFor;
};

// Starts the loop and returns; the page calls it from then on.
void startWebLoop(WebLoopCallbacks callbacks);

// Something outside the game's clock changed (a command, a setting of the
// page): the loop runs its next round at the next animation frame.
void wakeWebLoop();

}  // namespace platform
