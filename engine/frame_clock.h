// Time as a sum of frames, exact where it can be: a run of frames of equal
// length 1/N s (N whole, as 60 is) is counted and divided, so that 30 frames
// of 1/60 s are 0.5 s exactly, where adding 1/60 thirty times gives
// 0.49999999999999994. Another length starts a new run from the time
// reached. The director's clock and every timed action keep time this way,
// so an action's progress agrees with the director's time.
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

class FrameClock {
 public:
  void reset(double start = 0) {
    time_ = runStart_ = start;
    runDt_ = -1;
    runFrames_ = 0;
  }
  void advance(double dt) {
    if (dt != runDt_) {
      runStart_ = time_;
      runDt_ = dt;
      runFrames_ = 0;
      const double rate = dt > 0 ? 1.0 / dt : 0.0;
      runRate_ = (rate >= 1.0 && std::abs(rate - std::round(rate)) < 1e-6) ? std::round(rate) : 0.0;
    }
    ++runFrames_;
    time_ = runStart_ +
            (runRate_ > 0 ? static_cast<double>(runFrames_) / runRate_ : static_cast<double>(runFrames_) * runDt_);
  }
  double time() const { return time_; }

 private:
  double time_ = 0;
  double runStart_ = 0, runDt_ = -1, runRate_ = 0;
  uint64_t runFrames_ = 0;
};

}  // namespace engine
