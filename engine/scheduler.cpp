/*
 * Steps the actions, timers and per-frame updates of nodes. `entries_` owns the entries and fixes
 * the visiting order, while `index_` finds an entry by its node. Callbacks may add, remove or
 * destroy things mid-update, so removal then only sets a flag or clears the node pointer, and the
 * lists are swept once their loop is over. Additions carry the serial of the running update, and
 * the loops skip whatever bears the current one. `quietFor` reads the same state to tell how long
 * updates would change nothing.
 */
#include "engine/scheduler.h"

#include <algorithm>
#include <limits>

#include "engine/director.h"
#include "engine/node.h"

namespace engine {

Scheduler::~Scheduler() = default;

Scheduler::Entry* Scheduler::find(const Node* node) const {
  auto it = index_.find(node);
  return it == index_.end() ? nullptr : it->second;
}

Scheduler::Entry& Scheduler::entryFor(Node* node) {
  if (Entry* e = find(node)) return *e;
  entries_.push_back(std::make_unique<Entry>());
  Entry* e = entries_.back().get();
  e->node = node;
  // Created during an update for a node that is already running: it waits
  // for the next update like everything else added now.
  e->enteredAt = addedStamp();
  index_.emplace(node, e);
  return *e;
}

// ---- actions

Action* Scheduler::addAction(Node* node, ActionPtr action) {
  if (!action) return nullptr;
  Action* raw = action.get();
  Entry& e = entryFor(node);
  e.actions.push_back({std::move(action), addedStamp(), false, false});
  return raw;
}

void Scheduler::removeAction(Node* node, Action* action) {
  Entry* e = find(node);
  if (!e || !action) return;
  for (ActionSlot& s : e->actions) {
    if (s.action.get() == action && !s.removed) {
      // Flagged before stop(), so a removal made from inside stop() passes over this slot instead
      // of stopping it again.
      s.removed = true;
      // The slot keeps the action alive: it may be the one running right now.
      s.action->stop();
      return;
    }
  }
}

void Scheduler::removeAllActions(Node* node) {
  Entry* e = find(node);
  if (!e) return;
  for (ActionSlot& s : e->actions) {
    if (!s.removed) {
      s.removed = true;
      s.action->stop();
    }
  }
}

int Scheduler::actionCount(const Node* node) const {
  const Entry* e = find(node);
  if (!e) return 0;
  return static_cast<int>(
      std::count_if(e->actions.begin(), e->actions.end(), [](const ActionSlot& s) { return !s.removed; }));
}

// ---- timers

void Scheduler::addTimer(Node* node, std::function<void(float)> fn, double interval, bool once, const std::string& key,
                         std::function<double()> quietFor) {
  Entry& e = entryFor(node);
  for (auto& t : e.timers) {
    // Only flagged, since the old timer may be the one whose callback is calling this; stepTimers
    // erases it.
    if (!t->removed && t->key == key) t->removed = true;
  }
  auto t = std::make_unique<Timer>();
  t->fn = std::move(fn);
  t->quietFor = std::move(quietFor);
  t->key = key;
  t->interval = std::max(0.0, interval);
  t->once = once;
  t->addedAt = addedStamp();
  e.timers.push_back(std::move(t));
}

void Scheduler::removeTimer(Node* node, const std::string& key) {
  Entry* e = find(node);
  if (!e) return;
  for (auto& t : e->timers) {
    if (t->key == key) t->removed = true;
  }
}

void Scheduler::removeAllTimers(Node* node) {
  Entry* e = find(node);
  if (!e) return;
  for (auto& t : e->timers) t->removed = true;
}

bool Scheduler::hasTimer(const Node* node, const std::string& key) const {
  const Entry* e = find(node);
  if (!e) return false;
  return std::any_of(e->timers.begin(), e->timers.end(),
                     [&](const std::unique_ptr<Timer>& t) { return !t->removed && t->key == key; });
}

void Scheduler::setNeedsUpdate(Node* node, bool on) {
  if (on) {
    entryFor(node).wantsUpdate = true;
  } else if (Entry* e = find(node)) {
    e->wantsUpdate = false;
  }
}

// ---- lifetime

void Scheduler::nodeEntered(Node* node) {
  // Outside an update the stamp is 0, which no running update's serial equals because the first is
  // 1, so the node is stepped in the very next one.
  if (Entry* e = find(node)) e->enteredAt = addedStamp();
}

void Scheduler::nodeDestroyed(Node* node) {
  auto it = index_.find(node);
  if (it == index_.end()) return;
  Entry* e = it->second;
  // The index forgets the address at once, so a new node allocated there gets its own entry. The
  // old entry stays in `entries_`, with a null node, until compact(), because update() may be
  // walking that vector.
  index_.erase(it);
  e->node = nullptr;
  if (!updating_) {
    // Nothing of this entry can be running: free the actions and timers now.
    e->actions.clear();
    e->timers.clear();
  }
  needsCompaction_ = true;
}

void Scheduler::compact() {
  if (updating_ || !needsCompaction_) return;
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [](const std::unique_ptr<Entry>& e) { return e->node == nullptr; }),
                 entries_.end());
  needsCompaction_ = false;
}

// ---- the frame

void Scheduler::update(double dt) {
  ++serial_;
  updating_ = true;
  Director& director = Director::get();
  // Entries created during this update are not visited: they start next frame.
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    // Entries are held by pointer, so this reference stays good when a callback makes `entries_`
    // grow.
    Entry& e = *entries_[i];
    if (!e.node || !e.node->isRunning() || e.enteredAt == serial_) continue;
    director.setCurrentCallbackNode(e.node);
    stepEntry(e, dt);
  }
  director.setCurrentCallbackNode(nullptr);
  updating_ = false;
  compact();
}

// The shortest wait found among running nodes; one thing that is due, or that cannot say how long
// it stays quiet, makes the answer 0.
double Scheduler::quietFor() const {
  double quiet = std::numeric_limits<double>::infinity();
  for (const auto& entry : entries_) {
    const Entry& e = *entry;
    if (!e.node || !e.node->isRunning()) continue;
    if (e.wantsUpdate) return 0.0;
    for (const ActionSlot& s : e.actions) {
      if (s.removed) continue;
      if (!s.started) return 0.0;  // it starts in the next update
      quiet = std::min(quiet, s.action->quietFor());
    }
    for (const auto& t : e.timers) {
      if (t->removed) continue;
      if (t->interval <= 0 && !t->once) {
        if (!t->quietFor) return 0.0;
        quiet = std::min(quiet, std::max(0.0, t->quietFor()));
        continue;
      }
      // A repeating timer of 0.5 s with 3 calls made and 1.7 s elapsed is due at 2.0, so 0.3 s
      // stay quiet.
      const double due = t->once ? t->interval : double(t->calls + 1) * t->interval;
      quiet = std::min(quiet, std::max(0.0, due - t->elapsed));
    }
    if (quiet <= 0.0) return 0.0;
  }
  return quiet;
}

void Scheduler::stepEntry(Entry& e, double dt) {
  if (!e.actions.empty()) stepActions(e, dt);
  // Checked again after each stage, because an action may have destroyed the node or taken it out
  // of the running scene.
  if (e.node && e.node->isRunning() && !e.timers.empty()) stepTimers(e, dt);
  if (e.node && e.node->isRunning() && e.wantsUpdate) e.node->update(static_cast<float>(dt));
}

void Scheduler::stepActions(Entry& e, double dt) {
  // Indexes, not references: callbacks may add actions (the vector grows).
  const size_t m = e.actions.size();
  for (size_t j = 0; j < m; ++j) {
    if (!e.node || !e.node->isRunning()) break;
    ActionSlot& s = e.actions[j];
    if (s.removed || s.addedAt == serial_) continue;
    // This pointer survives growth of the vector, while `s` may dangle once startWithTarget or
    // step has run a callback.
    Action* a = s.action.get();
    if (!s.started) {
      s.started = true;
      a->startWithTarget(e.node);
    }
    a->step(dt);
    ActionSlot& after = e.actions[j];  // re-fetch: the vector may have grown
    // An action removed during its own step was already stopped by the removal, so it is not
    // stopped twice.
    if (!after.removed && a->isDone()) {
      after.removed = true;
      a->stop();
    }
  }
  if (e.node) {
    e.actions.erase(std::remove_if(e.actions.begin(), e.actions.end(), [](const ActionSlot& s) { return s.removed; }),
                    e.actions.end());
  }
}

void Scheduler::stepTimers(Entry& e, double dt) {
  const size_t m = e.timers.size();
  for (size_t j = 0; j < m; ++j) {
    if (!e.node || !e.node->isRunning()) break;
    // Timers are held by pointer, unlike action slots, so `t` stays valid while its callback adds
    // others.
    Timer& t = *e.timers[j];
    if (t.removed || t.addedAt == serial_) continue;
    fireTimer(t, dt);
  }
  if (e.node) {
    e.timers.erase(
        std::remove_if(e.timers.begin(), e.timers.end(), [](const std::unique_ptr<Timer>& t) { return t->removed; }),
        e.timers.end());
  }
}

void Scheduler::fireTimer(Timer& t, double dt) {
  t.elapsed += dt;
  if (t.once) {
    if (t.elapsed >= t.interval - Action::kTimeEpsilon) {
      t.removed = true;
      t.fn(static_cast<float>(t.elapsed));
    }
    return;
  }
  if (t.interval <= 0) {
    t.fn(static_cast<float>(dt));
    return;
  }
  // Call k is due at k * interval: computed from the count, so no drift. When
  // one frame spans several due times, each call is made; the later ones of
  // that frame receive 0 as the time since the previous call.
  while (!t.removed && t.elapsed >= double(t.calls + 1) * t.interval - Action::kTimeEpsilon) {
    // With an interval of 0.5 and no calls yet, an elapsed time of 1.2 makes two calls, given 1.2
    // and 0, and the next is due at 1.5. `removed` is tested each round, so a callback that
    // removes its own timer ends the catching up.
    ++t.calls;
    const double since = t.elapsed - t.lastCall;
    t.lastCall = t.elapsed;
    t.fn(static_cast<float>(since));
  }
}

}  // namespace engine
