#include "app/desktop/desktop_loop.h"

#include <SDL.h>

#include <cmath>

#include "engine/director.h"

namespace app {

void runDesktopLoop(Runtime& runtime, double maxSeconds) {
  auto& director = engine::Director::get();
  // After a stall (a dragged window, a slow disk) the game skips ahead
  // instead of racing through the missed frames.
  constexpr int kMaxCatchUp = 5;
  const double hz = double(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  const Uint64 start = last;
  double pending = 0;
  while (!runtime.quitRequested()) {
    if (maxSeconds > 0 && double(SDL_GetPerformanceCounter() - start) / hz >= maxSeconds) return;
    if (runtime.inBackground()) {
      // Nothing is drawn or updated while minimised; wait for the window.
      runtime.waitEvents(100);
      last = SDL_GetPerformanceCounter();
      pending = 0;
      continue;
    }
    runtime.pumpEvents();
    const Uint64 now = SDL_GetPerformanceCounter();
    pending += double(now - last) / hz;
    last = now;
    const double interval = director.getAnimationInterval() > 0 ? director.getAnimationInterval() : 1.0 / 60.0;
    int frames = 0;
    while (pending >= interval && frames < kMaxCatchUp) {
      runtime.tick(interval);
      pending -= interval;
      ++frames;
    }
    if (frames == kMaxCatchUp) pending = 0;
    // The game ticks on its fixed clock; a frame is presented only when the
    // picture can have changed, so a still screen costs next to nothing.
    if (frames > 0) runtime.drawToWindowIfNeeded();
    // Vsync paces the loop while it presents; otherwise it sleeps until the
    // next frame is due, woken early by input (whole milliseconds, rounded
    // up, so it never spins).
    const double wait = interval - pending - double(SDL_GetPerformanceCounter() - last) / hz;
    if (wait > 0) runtime.waitEvents(int(std::ceil(wait * 1000.0)));
  }
}

}  // namespace app
