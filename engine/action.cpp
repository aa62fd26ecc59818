/*
 * Turns frame time into progress from 0 to 1 and reports the time an ending action did not use.
 */
#include "engine/action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) { target_ = target; }

void IntervalAction::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0.0;
  done_ = false;
  firstStep_ = true;
}

double IntervalAction::step(double dt) {
  if (done_) return dt;
  firstStep_ = false;
  elapsed_ += dt;
  if (elapsed_ >= duration_ - kTimeEpsilon) {
    done_ = true;
    update(1.0);
    // With duration 1.0, elapsed 0.9 and dt 0.25, this returns 0.15.
    return std::max(0.0, elapsed_ - duration_);
  }
  // A zero duration has ended above, so this never divides by zero.
  update(elapsed_ / duration_);
  return -1.0;
}

}  // namespace engine
