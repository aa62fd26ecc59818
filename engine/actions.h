// The concrete actions the game uses. Moves (move to, move by, jump by) are
// relative and stackable: each frame they add the change of their own
// displacement to the node's current position. Rotations and scales set the
// value from their start value (the last one to run in a frame wins).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/action.h"

namespace engine {

class MoveBy : public IntervalAction {
 public:
  static std::unique_ptr<MoveBy> create(double duration, Vec2 delta);
  MoveBy(double duration, Vec2 delta) : IntervalAction(duration), delta_(delta) {}
  void startWithTarget(Node* target) override;
  void update(double t) override;

 protected:
  Vec2 delta_;
  Vec2 applied_;  // displacement already added to the node
};

// Fixes its displacement (end - start) when it starts, then moves like MoveBy.
class MoveTo : public MoveBy {
 public:
  static std::unique_ptr<MoveTo> create(double duration, Vec2 end);
  MoveTo(double duration, Vec2 end) : MoveBy(duration, {}), end_(end) {}
  void startWithTarget(Node* target) override;

 private:
  Vec2 end_;
};

// Displacement at progress t: (dx*t, dy*t + h*4*f*(1-f)), f = frac(t*jumps);
// exactly (dx, dy) at t = 1.
class JumpBy : public IntervalAction {
 public:
  static std::unique_ptr<JumpBy> create(double duration, Vec2 delta, float height, int jumps);
  JumpBy(double duration, Vec2 delta, float height, int jumps)
      : IntervalAction(duration), delta_(delta), height_(height), jumps_(jumps) {}
  void startWithTarget(Node* target) override;
  void update(double t) override;

 private:
  Vec2 delta_;
  float height_;
  int jumps_;
  Vec2 applied_;
};

class RotateTo : public IntervalAction {
 public:
  // Takes the shorter way round.
  static std::unique_ptr<RotateTo> create(double duration, float angle);
  RotateTo(double duration, float angle) : IntervalAction(duration), end_(angle) {}
  void startWithTarget(Node* target) override;
  void update(double t) override;

 private:
  float end_, start_ = 0, diff_ = 0;
};

class RotateBy : public IntervalAction {
 public:
  static std::unique_ptr<RotateBy> create(double duration, float delta);
  RotateBy(double duration, float delta) : IntervalAction(duration), delta_(delta) {}
  void startWithTarget(Node* target) override;
  void update(double t) override;

 private:
  float delta_, start_ = 0;
};

class ScaleTo : public IntervalAction {
 public:
  static std::unique_ptr<ScaleTo> create(double duration, float scale);
  static std::unique_ptr<ScaleTo> create(double duration, float sx, float sy);
  ScaleTo(double duration, float sx, float sy) : IntervalAction(duration), endX_(sx), endY_(sy) {}
  void startWithTarget(Node* target) override;
  void update(double t) override;

 private:
  float endX_, endY_, startX_ = 1, startY_ = 1;
};

class DelayTime : public IntervalAction {
 public:
  static std::unique_ptr<DelayTime> create(double duration);
  explicit DelayTime(double duration) : IntervalAction(duration) {}
  void update(double) override {}
  double quietFor() const override;
};

// Instant actions: they take effect in the step in which they start.
class InstantAction : public Action {
 public:
  void startWithTarget(Node* target) override;
  double step(double dt) override;
  bool isDone() const override { return done_; }
  virtual void execute() = 0;

 private:
  bool done_ = false;
};

class Show : public InstantAction {
 public:
  static std::unique_ptr<Show> create();
  void execute() override;
};

class Hide : public InstantAction {
 public:
  static std::unique_ptr<Hide> create();
  void execute() override;
};

class CallFunc : public InstantAction {
 public:
  static std::unique_ptr<CallFunc> create(std::function<void()> fn);
  explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
  void execute() override;

 private:
  std::function<void()> fn_;
};

// Runs its actions one after the other; the time left over when one ends
// flows into the next in the same frame.
class Sequence : public Action {
 public:
  static std::unique_ptr<Sequence> create(std::vector<ActionPtr> actions);
  template <class... A>
  static std::unique_ptr<Sequence> create(std::unique_ptr<A>... actions) {
    std::vector<ActionPtr> v;
    (v.push_back(std::move(actions)), ...);
    return create(std::move(v));
  }
  void startWithTarget(Node* target) override;
  double step(double dt) override;
  bool isDone() const override { return index_ >= actions_.size(); }
  void stop() override;
  double getDuration() const override;
  double quietFor() const override;

 private:
  std::vector<ActionPtr> actions_;
  size_t index_ = 0;
};

// Runs its actions together; done when the longest is done.
class Spawn : public Action {
 public:
  static std::unique_ptr<Spawn> create(std::vector<ActionPtr> actions);
  template <class... A>
  static std::unique_ptr<Spawn> create(std::unique_ptr<A>... actions) {
    std::vector<ActionPtr> v;
    (v.push_back(std::move(actions)), ...);
    return create(std::move(v));
  }
  void startWithTarget(Node* target) override;
  double step(double dt) override;
  bool isDone() const override;
  void stop() override;
  double getDuration() const override;
  double quietFor() const override;

 private:
  std::vector<ActionPtr> actions_;
};

class Repeat : public Action {
 public:
  static std::unique_ptr<Repeat> create(ActionPtr action, int times);
  void startWithTarget(Node* target) override;
  double step(double dt) override;
  bool isDone() const override { return count_ >= times_; }
  void stop() override;
  double getDuration() const override;
  double quietFor() const override { return inner_ ? inner_->quietFor() : 0.0; }

 private:
  ActionPtr inner_;
  int times_ = 0, count_ = 0;
};

class RepeatForever : public Action {
 public:
  static std::unique_ptr<RepeatForever> create(ActionPtr action);
  void startWithTarget(Node* target) override;
  double step(double dt) override;
  bool isDone() const override { return false; }
  void stop() override;
  double getDuration() const override { return -1.0; }
  double quietFor() const override { return inner_ ? inner_->quietFor() : 0.0; }

 private:
  ActionPtr inner_;
};

// Frame animation of a Sprite (or the normal image of nothing else): shows
// frames[i] for `delayPerFrame` each; a name may repeat.
class Animate : public IntervalAction {
 public:
  static std::unique_ptr<Animate> create(std::vector<std::string> frames, double delayPerFrame);
  Animate(std::vector<std::string> frames, double delayPerFrame);
  void startWithTarget(Node* target) override;
  void update(double t) override;
  // Until the next frame is due (a name repeated still counts as a change).
  double quietFor() const override;

 private:
  std::vector<std::string> frames_;
  int shown_ = -1;
};

// Back-out easing: t -> (t-1)^2 * ((k+1)(t-1) + k) + 1, k = 1.70158.
class EaseBackOut : public IntervalAction {
 public:
  static std::unique_ptr<EaseBackOut> create(std::unique_ptr<IntervalAction> inner);
  void startWithTarget(Node* target) override;
  void update(double t) override;
  void stop() override;
  static double ease(double t);

 private:
  explicit EaseBackOut(std::unique_ptr<IntervalAction> inner);
  std::unique_ptr<IntervalAction> inner_;
};

}  // namespace engine
