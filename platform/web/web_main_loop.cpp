#include "platform/web/web_main_loop.h"

#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/director.h"
#include "platform/web/web_glue.h"

namespace platform {

namespace {

// After a stall (a tab switch, a busy machine) the game skips ahead instead
// of racing through the missed frames.
constexpr int kMaxCatchUp = 5;
// The loop sleeps only through at least this many quiet frames, and wakes
// at least this often whatever the game says.
constexpr int kMinSleepFrames = 3;
constexpr double kLongestSleepMs = 500;

struct LoopState {
  WebLoopCallbacks callbacks;
  double lastMs = -1;
  double pending = 0;
  bool drawnOnce = false;
  bool asleep = false;
  long timer = 0;
  int sleptThrough = 0;  // frames the last sleep was meant to skip
};

LoopState* theLoop = nullptr;

double intervalSeconds() {
  const double i = engine::Director::get().getAnimationInterval();
  return i > 0 ? i : 1.0 / 60.0;
}

void wakeFromTimer(void*) {
  if (theLoop) theLoop->timer = 0;
  wakeWebLoop();
}

// Stops asking for animation frames until the frame before the next change.
void sleepIfQuiet(LoopState& s, double interval) {
  if (!s.callbacks.quietFor || (s.callbacks.paused && s.callbacks.paused())) return;
  const double quiet = s.callbacks.quietFor();
  const int frames = std::isfinite(quiet) ? int(std::floor(quiet / interval + 1e-6)) : 1 << 20;
  if (frames < kMinSleepFrames) return;
  // Awake one frame before the change, so that it is drawn on time.
  const double ms = std::min(double(frames - 1) * interval * 1000.0 - s.pending * 1000.0, kLongestSleepMs);
  if (ms < 2 * interval * 1000.0) return;
  s.sleptThrough = int(std::ceil(ms / (interval * 1000.0)));
  s.asleep = true;
  emscripten_pause_main_loop();
  s.timer = emscripten_set_timeout(wakeFromTimer, ms, nullptr);
}

void round(void* arg) {
  auto& s = *static_cast<LoopState*>(arg);
  const double now = plumtoddle_web_now_ms();
  const double interval = intervalSeconds();
  int frames = 0;
  if (s.callbacks.paused && s.callbacks.paused()) {
    s.pending = 0;
  } else {
    if (s.lastMs >= 0) s.pending += (now - s.lastMs) / 1000.0;
    // Every frame slept through on purpose is ticked, and a stall's few on top.
    const int most = kMaxCatchUp + std::exchange(s.sleptThrough, 0);
    // A tiny tolerance: a 60 Hz display calls back every 16.6 to 16.7 ms.
    while (s.pending >= interval - 0.002 && frames < most) {
      s.callbacks.tick(interval);
      s.pending -= interval;
      ++frames;
    }
    if (frames == most || s.pending < 0) s.pending = 0;
  }
  s.lastMs = now;
  // A driven page draws every round: its frames are run by the driver.
  if (frames > 0 || !s.drawnOnce || (s.callbacks.paused && s.callbacks.paused())) {
    s.callbacks.draw();
    s.drawnOnce = true;
  }
  if (s.callbacks.afterRound) s.callbacks.afterRound();
  sleepIfQuiet(s, interval);
}

}  // namespace

void startWebLoop(WebLoopCallbacks callbacks) {
  theLoop = new LoopState{std::move(callbacks)};  // lives as long as the page
  plumtoddle_web_wake_on_events(wakeWebLoop);
  emscripten_set_main_loop_arg(round, theLoop, 0, false);
}

void wakeWebLoop() {
  if (!theLoop || !theLoop->asleep) return;
  theLoop->asleep = false;
  if (theLoop->timer) emscripten_clear_timeout(theLoop->timer);
  theLoop->timer = 0;
  emscripten_resume_main_loop();
}

}  // namespace platform
