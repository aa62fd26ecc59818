// The page's frame loop on requestAnimationFrame: game time advances in
// fixed frames of the director's interval (1/60 s) from the page's clock,
// catching up at most a few frames after a stall, and the picture is drawn
// after each round that ran a frame. Nothing runs while the tab is hidden
// (the browser stops animation frames).
#pragma once

#include <functional>

namespace platform {

struct WebLoopCallbacks {
  std::function<void(double dt)> tick;  // one frame of game time
  std::function<void()> draw;           // draws and shows the current frame
  std::function<bool()> paused;         // true: no game time passes (hidden, driven)
  std::function<void()> afterRound;     // every round, drawn or not
};

// Starts the loop and returns; the page calls it from then on.
void startWebLoop(WebLoopCallbacks callbacks);

}  // namespace platform
