/*
 * Moves, turns, scales, shows, hides and animates nodes, and chains, combines or repeats such
 * changes. A container's step() drives its children and reads what they return: a negative value
 * means still running, otherwise it is the time left over, which a sequence hands to the next
 * child and a repeat to the next round. startWithTarget() resets an action's progress, so the same
 * objects can be played again. A callback runs inside step() and may stop its container, which
 * clears target_, so the containers check target_ again after stepping a child.
 */
#include "engine/actions.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/node.h"
#include "engine/sprite.h"

namespace engine {

namespace {

constexpr double kEps = Action::kTimeEpsilon;

// Adds the change of a stackable move's displacement since its last frame.
void addDisplacement(Node* target, Vec2 now, Vec2& applied) {
  // Adding only the difference lets several moves act on one node together. If 30 units were
  // applied and now is 45, the node moves by 15.
  target->setPosition(target->getPosition() + (now - applied));
  applied = now;
}

}  // namespace

// ---- moves

std::unique_ptr<MoveBy> MoveBy::create(double duration, Vec2 delta) {
  return std::make_unique<MoveBy>(duration, delta);
}

void MoveBy::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  // A repeat starts the action again, and the full displacement is then added anew from wherever
  // the node stands.
  applied_ = {};
}

void MoveBy::update(double t) {
  const Vec2 now = t == 1.0 ? delta_ : Vec2(float(delta_.x * t), float(delta_.y * t));
  addDisplacement(target_, now, applied_);
}

std::unique_ptr<MoveTo> MoveTo::create(double duration, Vec2 end) { return std::make_unique<MoveTo>(duration, end); }

void MoveTo::startWithTarget(Node* target) {
  // Measured once per start. Another move running at the same time therefore shifts the final
  // position away from end_.
  delta_ = end_ - target->getPosition();
  MoveBy::startWithTarget(target);
}

std::unique_ptr<JumpBy> JumpBy::create(double duration, Vec2 delta, float height, int jumps) {
  return std::make_unique<JumpBy>(duration, delta, height, jumps);
}

void JumpBy::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  applied_ = {};
}

void JumpBy::update(double t) {
  Vec2 now = delta_;
  if (t != 1.0) {
    // A negative jump count is treated as 0, which leaves a straight move.
    const double hop = t * std::max(0, jumps_);
    // f runs from 0 to 1 within each hop and 4f(1-f) peaks at 1 halfway. With 2 jumps, t = 0.25
    // gives hop 0.5, f = 0.5 and the full height_.
    const double f = hop - std::floor(hop);
    now = {float(delta_.x * t), float(delta_.y * t + height_ * 4.0 * f * (1.0 - f))};
  }
  addDisplacement(target_, now, applied_);
}

// ---- rotations and scales

std::unique_ptr<RotateTo> RotateTo::create(double duration, float angle) {
  return std::make_unique<RotateTo>(duration, angle);
}

void RotateTo::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  start_ = target->getRotation();
  // The shorter way round: the difference brought into [-180, 180].
  diff_ = std::fmod(end_ - start_, 360.0f);
  if (diff_ > 180.0f) diff_ -= 360.0f;
  // From 350 to 10 the difference is -340 and becomes 20, so the angle passes 360 on its way and
  // update(1.0) then sets it to 10.
  if (diff_ < -180.0f) diff_ += 360.0f;
}

void RotateTo::update(double t) {
  // Ends on the requested angle itself, not on an equivalent one.
  target_->setRotation(t == 1.0 ? end_ : float(start_ + diff_ * t));
}

std::unique_ptr<RotateBy> RotateBy::create(double duration, float delta) {
  return std::make_unique<RotateBy>(duration, delta);
}

void RotateBy::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  // Read at each start, so a repeated turn carries on from the angle reached in the round before.
  start_ = target->getRotation();
}

void RotateBy::update(double t) { target_->setRotation(float(start_ + delta_ * t)); }

std::unique_ptr<ScaleTo> ScaleTo::create(double duration, float scale) {
  return std::make_unique<ScaleTo>(duration, scale, scale);
}

std::unique_ptr<ScaleTo> ScaleTo::create(double duration, float sx, float sy) {
  return std::make_unique<ScaleTo>(duration, sx, sy);
}

void ScaleTo::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
}

void ScaleTo::update(double t) {
  if (t == 1.0) {
    target_->setScale(endX_, endY_);
    return;
  }
  target_->setScale(float(startX_ + (endX_ - startX_) * t), float(startY_ + (endY_ - startY_) * t));
}

std::unique_ptr<DelayTime> DelayTime::create(double duration) { return std::make_unique<DelayTime>(duration); }

// The remaining time in which the delay changes nothing: a 2 s delay that has run 0.5 s returns
// 1.5.
double DelayTime::quietFor() const { return done_ ? 0.0 : std::max(0.0, duration_ - getElapsed()); }

// ---- instant actions

void InstantAction::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  done_ = false;
}

double InstantAction::step(double dt) {
  if (!done_) {
    // Marked done before execute(), so a callback that asks isDone() does not find the action
    // still pending.
    done_ = true;
    execute();
  }
  // An instant action uses no time, so the whole dt goes on to whatever follows it.
  return dt;
}

std::unique_ptr<Show> Show::create() { return std::make_unique<Show>(); }
void Show::execute() { target_->setVisible(true); }

std::unique_ptr<Hide> Hide::create() { return std::make_unique<Hide>(); }
void Hide::execute() { target_->setVisible(false); }

std::unique_ptr<CallFunc> CallFunc::create(std::function<void()> fn) {
  return std::make_unique<CallFunc>(std::move(fn));
}

void CallFunc::execute() {
  // An empty function is skipped, since calling it would throw std::bad_function_call.
  if (fn_) fn_();
}

// ---- sequence

std::unique_ptr<Sequence> Sequence::create(std::vector<ActionPtr> actions) {
  auto s = std::unique_ptr<Sequence>(new Sequence());
  for (auto& a : actions) {
    // Null entries are dropped here, so the other methods can use each entry unchecked.
    if (a) s->actions_.push_back(std::move(a));
  }
  return s;
}

void Sequence::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  index_ = 0;
  // Later actions start when their turn comes, so a MoveTo further on measures its way from where
  // the earlier ones left the node.
  if (!actions_.empty()) actions_[0]->startWithTarget(target);
}

double Sequence::step(double dt) {
  while (index_ < actions_.size()) {
    const double left = actions_[index_]->step(dt);
    // A callback of the step may have stopped this sequence.
    if (!target_) return -1.0;
    if (left < 0) return -1.0;
    ++index_;
    if (index_ == actions_.size()) return left;
    actions_[index_]->startWithTarget(target_);
    // With actions of 0.3 s and 0.5 s, a dt of 0.4 ends the first and advances the second by 0.1.
    dt = left;
  }
  // Reached only when the sequence is empty or had already ended, so none of dt was used.
  return dt;
}

double Sequence::quietFor() const { return index_ < actions_.size() ? actions_[index_]->quietFor() : 0.0; }

void Sequence::stop() {
  // Only the current action needs stopping: earlier ones have ended and later ones have not
  // started in this round.
  if (index_ < actions_.size()) actions_[index_]->stop();
  Action::stop();
}

double Sequence::getDuration() const {
  double total = 0;
  for (const auto& a : actions_) {
    // One endless child makes the whole sequence endless.
    if (a->getDuration() < 0) return -1.0;
    total += a->getDuration();
  }
  return total;
}

// ---- spawn

std::unique_ptr<Spawn> Spawn::create(std::vector<ActionPtr> actions) {
  auto s = std::unique_ptr<Spawn>(new Spawn());
  for (auto& a : actions) {
    if (a) s->actions_.push_back(std::move(a));
  }
  return s;
}

void Spawn::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  for (auto& a : actions_) a->startWithTarget(target);
}

double Spawn::step(double dt) {
  // The spawn ends with its longest action: the smallest time left over
  // among the actions that end now.
  double left = std::numeric_limits<double>::infinity();
  bool stepped = false, running = false;
  for (auto& a : actions_) {
    // Children that ended in an earlier step must not be stepped again, as they would report the
    // whole dt as left over.
    if (a->isDone()) continue;
    stepped = true;
    const double l = a->step(dt);
    if (!target_) return -1.0;
    if (l < 0) {
      running = true;
    } else {
      // With children of 0.2 s and 0.5 s, a dt of 0.6 leaves 0.4 and 0.1; the spawn returns 0.1.
      left = std::min(left, l);
    }
  }
  if (running) return -1.0;
  return stepped ? left : dt;
}

double Spawn::quietFor() const {
  double quiet = std::numeric_limits<double>::infinity();
  for (const auto& a : actions_)
    if (!a->isDone()) quiet = std::min(quiet, a->quietFor());
  // The value stays infinite when there is no unfinished child, and 0 is reported then.
  return std::isinf(quiet) ? 0.0 : quiet;
}

bool Spawn::isDone() const {
  return std::all_of(actions_.begin(), actions_.end(), [](const ActionPtr& a) { return a->isDone(); });
}

void Spawn::stop() {
  for (auto& a : actions_) a->stop();
  Action::stop();
}

double Spawn::getDuration() const {
  double longest = 0;
  for (const auto& a : actions_) {
    if (a->getDuration() < 0) return -1.0;
    longest = std::max(longest, a->getDuration());
  }
  return longest;
}

// ---- repeats

std::unique_ptr<Repeat> Repeat::create(ActionPtr action, int times) {
  auto r = std::unique_ptr<Repeat>(new Repeat());
  r->inner_ = std::move(action);
  // Without an action the count is 0, which keeps step() from using a null inner_.
  r->times_ = r->inner_ ? std::max(0, times) : 0;
  return r;
}

void Repeat::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  count_ = 0;
  if (inner_ && times_ > 0) inner_->startWithTarget(target);
}

double Repeat::step(double dt) {
  while (count_ < times_) {
    const double left = inner_->step(dt);
    if (!target_) return -1.0;
    if (left < 0) return -1.0;
    ++count_;
    // The action is not started again after the last round, so the node keeps its final state.
    if (count_ == times_) return left;
    // The next round starts at once with the time left over.
    inner_->startWithTarget(target_);
    dt = left;
  }
  return dt;
}

void Repeat::stop() {
  if (inner_) inner_->stop();
  Action::stop();
}

double Repeat::getDuration() const {
  if (!inner_) return 0.0;
  const double d = inner_->getDuration();
  return d < 0 ? -1.0 : d * times_;
}

std::unique_ptr<RepeatForever> RepeatForever::create(ActionPtr action) {
  auto r = std::unique_ptr<RepeatForever>(new RepeatForever());
  r->inner_ = std::move(action);
  return r;
}

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  if (inner_) inner_->startWithTarget(target);
}

double RepeatForever::step(double dt) {
  // Without an inner action this still counts as running, so a sequence never gets past it.
  if (!inner_) return -1.0;
  double left = inner_->step(dt);
  while (left >= 0 && target_) {
    // Restarting before the duration check leaves an action without duration ready for the next
    // frame.
    inner_->startWithTarget(target_);
    // An inner action without duration runs once per frame, never in a loop.
    if (inner_->getDuration() <= kEps) break;
    // Left-over time is used up round by round: a 0.2 s action with a dt of 0.5 ends twice and
    // runs 0.1 s into its third round.
    left = inner_->step(left);
  }
  return -1.0;
}

void RepeatForever::stop() {
  if (inner_) inner_->stop();
  Action::stop();
}

// ---- frame animation

std::unique_ptr<Animate> Animate::create(std::vector<std::string> frames, double delayPerFrame) {
  return std::make_unique<Animate>(std::move(frames), delayPerFrame);
}

// The base class is initialised before frames_, so frames.size() is read before the vector is
// moved from.
Animate::Animate(std::vector<std::string> frames, double delayPerFrame)
    : IntervalAction(std::max(0.0, delayPerFrame) * double(frames.size())), frames_(std::move(frames)) {}

void Animate::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  // No frame counts as shown, so a restart sets the first picture again.
  shown_ = -1;
}

void Animate::update(double t) {
  if (frames_.empty()) return;
  const int n = static_cast<int>(frames_.size());
  // Frame i is due at i * delay; the epsilon keeps exact due times exact.
  int i = static_cast<int>(std::floor(t * n + kEps));
  // At t = 1 the formula gives n, one past the end, and the clamp keeps the last frame. With 4
  // frames, t = 0.5 gives frame 2.
  i = std::clamp(i, 0, n - 1);
  if (i == shown_) return;
  shown_ = i;
  if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setTexture(frames_[i]);
}

double Animate::quietFor() const {
  // Before the first update the first picture is still to be set, so no quiet time is promised.
  if (done_ || frames_.empty() || shown_ < 0) return 0.0;
  const double delay = duration_ / double(frames_.size());
  // With 0.1 s per frame, frame 2 shown and 0.25 s elapsed, the next change is due at 0.3, in 0.05
  // s.
  return std::max(0.0, double(shown_ + 1) * delay - getElapsed());
}

// ---- easing

double EaseBackOut::ease(double t) {
  constexpr double k = 1.70158;
  const double u = t - 1.0;
  // The curve overshoots before it settles: t = 0.5 gives about 1.088, so the inner update() must
  // cope with values above 1.
  return u * u * ((k + 1.0) * u + k) + 1.0;
}

EaseBackOut::EaseBackOut(std::unique_ptr<IntervalAction> inner)
    : IntervalAction(inner ? inner->getDuration() : 0.0), inner_(std::move(inner)) {}

std::unique_ptr<EaseBackOut> EaseBackOut::create(std::unique_ptr<IntervalAction> inner) {
  return std::unique_ptr<EaseBackOut>(new EaseBackOut(std::move(inner)));
}

void EaseBackOut::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  // The inner action is started only to take its start values; its own step() and clock stay
  // unused, as update() here feeds it the progress.
  if (inner_) inner_->startWithTarget(target);
}

void EaseBackOut::update(double t) {
  if (inner_) inner_->update(t == 1.0 ? 1.0 : ease(t));
}

void EaseBackOut::stop() {
  if (inner_) inner_->stop();
  IntervalAction::stop();
}

}  // namespace engine
