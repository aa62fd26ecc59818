/*
 * Drives a timed action by its own clock: step() applies the progress through update() and finally
 * returns the surplus time.
 */
#include "engine/action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) { target_ = target; }

void IntervalAction::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  clock_.reset();
  done_ = false;
  firstStep_ = true;
}

double IntervalAction::step(double dt) {
  if (done_) return dt;
  firstStep_ = false;
  clock_.advance(dt);
  const double elapsed = clock_.time();
  if (elapsed >= duration_ - kTimeEpsilon) {
    done_ = true;
    update(1.0);
    // With a duration of 1.0 and 1.25 elapsed, 0.25 is passed on.
    return std::max(0.0, elapsed - duration_);
  }
  update(elapsed / duration_);
  return -1.0;
}

}  // namespace engine
