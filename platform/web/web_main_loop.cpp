#include "platform/web/web_main_loop.h"

#include <emscripten/emscripten.h>

#include "engine/director.h"
#include "platform/web/web_glue.h"

namespace platform {

namespace {

// After a stall (a tab switch, a busy machine) the game skips ahead instead
// of racing through the missed frames.
constexpr int kMaxCatchUp = 5;

struct LoopState {
  WebLoopCallbacks callbacks;
  double lastMs = -1;
  double pending = 0;
  bool drawnOnce = false;
};

void round(void* arg) {
  auto& s = *static_cast<LoopState*>(arg);
  const double now = plumtoddle_web_now_ms();
  const double interval =
      engine::Director::get().getAnimationInterval() > 0 ? engine::Director::get().getAnimationInterval() : 1.0 / 60.0;
  int frames = 0;
  if (s.callbacks.paused && s.callbacks.paused()) {
    s.pending = 0;
  } else {
    if (s.lastMs >= 0) s.pending += (now - s.lastMs) / 1000.0;
    // A tiny tolerance: a 60 Hz display calls back every 16.6 to 16.7 ms.
    while (s.pending >= interval - 0.002 && frames < kMaxCatchUp) {
      s.callbacks.tick(interval);
      s.pending -= interval;
      ++frames;
    }
    if (frames == kMaxCatchUp || s.pending < 0) s.pending = 0;
  }
  s.lastMs = now;
  // A driven page draws every round: its frames are run by the driver.
  if (frames > 0 || !s.drawnOnce || (s.callbacks.paused && s.callbacks.paused())) {
    s.callbacks.draw();
    s.drawnOnce = true;
  }
  if (s.callbacks.afterRound) s.callbacks.afterRound();
}

}  // namespace

void startWebLoop(WebLoopCallbacks callbacks) {
  auto* state = new LoopState{std::move(callbacks)};  // lives as long as the page
  emscripten_set_main_loop_arg(round, state, 0, false);
}

}  // namespace platform
