// Actions: time-based changes of a node. An action belongs to one node,
// runs while that node is running and is destroyed with it.
#pragma once

#include <memory>
#include <vector>

#include "engine/frame_clock.h"
#include "engine/geometry.h"

namespace engine {

class Node;

class Action {
 public:
  virtual ~Action() = default;
  // (Re)starts the action on `target`; called again by repeats.
  virtual void startWithTarget(Node* target);
  // Advances by dt seconds. Returns the time left over when the action ended
  // during this step (>= 0), or a negative value while it is still running.
  // Sequences pass the left-over time on to their next step.
  virtual double step(double dt) = 0;
  virtual bool isDone() const = 0;
  virtual void stop() { target_ = nullptr; }
  Node* getTarget() const { return target_; }
  // Seconds; infinite actions report a negative duration.
  virtual double getDuration() const { return 0.0; }

  // Completion tolerance: something due at T happens in the first frame
  // whose time is at or after T - kTimeEpsilon.
  static constexpr double kTimeEpsilon = 1e-9;

 protected:
  Node* target_ = nullptr;
};

using ActionPtr = std::unique_ptr<Action>;

// An action with a duration whose effect is a function of progress t in [0, 1].
class IntervalAction : public Action {
 public:
  explicit IntervalAction(double duration) : duration_(duration) {}
  void startWithTarget(Node* target) override;
  double step(double dt) override;
  bool isDone() const override { return done_; }
  double getDuration() const override { return duration_; }
  double getElapsed() const { return clock_.time(); }
  // Applies progress t (0..1). Called with exactly 1 when the action ends.
  virtual void update(double t) = 0;

 protected:
  double duration_;
  FrameClock clock_;  // the time run, counted in frames as the director counts them
  bool done_ = false;
  bool firstStep_ = true;
};

}  // namespace engine
