#include "app/desktop/desktop_loop.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/director.h"

namespace app {

void runDesktopLoop(Runtime& runtime, double maxSeconds) {
  auto& director = engine::Director::get();
  // After a stall (a dragged window, a slow disk) the game skips ahead
  // instead of racing through the missed frames.
  constexpr int kMaxCatchUp = 5;
  // With nothing due at all the loop still looks round this often.
  constexpr double kLongestSleep = 0.5;
  const double hz = double(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  const Uint64 start = last;
  double pending = 0;
  int sleptThrough = 0;  // frames the last wait chose to sleep through
  while (!runtime.quitRequested()) {
    if (maxSeconds > 0 && double(SDL_GetPerformanceCounter() - start) / hz >= maxSeconds) return;
    if (runtime.inBackground()) {
      // Nothing is drawn or updated while minimised; wait for the window.
      runtime.waitEvents(100);
      last = SDL_GetPerformanceCounter();
      pending = 0;
      sleptThrough = 0;
      continue;
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    pending += double(now - last) / hz;
    last = now;
    const double interval = director.getAnimationInterval() > 0 ? director.getAnimationInterval() : 1.0 / 60.0;
    int due = int(std::floor(pending / interval));
    if (due > sleptThrough + kMaxCatchUp) {
      due = sleptThrough + kMaxCatchUp;
      pending = double(due) * interval;
    }
    // The game keeps its fixed clock: every frame is ticked, those slept
    // through first, then the input that woke the loop, then the frame it
    // belongs to. A frame is presented only when the picture can have changed.
    for (int i = 0; i + 1 < due; ++i) runtime.tick(interval);
    const bool input = runtime.pumpEvents();
    if (due > 0) runtime.tick(interval);
    pending -= double(due) * interval;
    if (due > 0) runtime.drawToWindowIfNeeded();
    // Sleep until the first frame that can change anything (input may have
    // changed the picture: then the next one), woken early by input.
    int frames = 1;
    if (!input) {
      const double quiet = std::min(runtime.quietFor(), kLongestSleep);
      frames = std::max(1, int(std::ceil(quiet / interval - 1e-6)));
    }
    sleptThrough = frames - 1;
    // Vsync paces the loop while it presents; whole milliseconds, rounded
    // up, so that it never spins.
    double wait = double(frames) * interval - pending - double(SDL_GetPerformanceCounter() - last) / hz;
    if (maxSeconds > 0) wait = std::min(wait, maxSeconds - double(SDL_GetPerformanceCounter() - start) / hz);
    if (wait > 0) runtime.waitForEvent(int(std::ceil(wait * 1000.0)));
  }
}

}  // namespace app
