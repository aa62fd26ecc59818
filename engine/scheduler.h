// The action manager and the timers of every node. Each node's actions and
// schedules are stepped once per frame while the node is running, and are
// destroyed with the node. Built for tens of thousands of nodes: one entry per
// node that has anything, visited in a flat array, found by a hash index.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/action.h"

namespace engine {

class Node;

class Scheduler {
 public:
  Scheduler() = default;
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // ---- actions: started lazily at their first step, so that an action set
  // up before its scene starts begins when the scene starts.
  Action* addAction(Node* node, ActionPtr action);
  void removeAction(Node* node, Action* action);
  void removeAllActions(Node* node);
  int actionCount(const Node* node) const;

  // ---- timers. `interval` 0: every frame; `once`: a single call `interval`
  // seconds after it starts. A timer of the same key replaces the earlier one.
  // `quietFor` (every-frame timers): how long its calls will change nothing.
  void addTimer(Node* node, std::function<void(float)> fn, double interval, bool once, const std::string& key,
                std::function<double()> quietFor = {});
  void removeTimer(Node* node, const std::string& key);
  void removeAllTimers(Node* node);
  bool hasTimer(const Node* node, const std::string& key) const;

  // Per-frame Node::update for nodes that ask for it (particle systems).
  void setNeedsUpdate(Node* node, bool on);

  // The node became part of a running scene: nothing of it is stepped before
  // the next update if this happens during an update.
  void nodeEntered(Node* node);
  // Called by the node's destructor: its actions and timers go with it.
  void nodeDestroyed(Node* node);

  // One frame: for each running node, its actions, then its timers, then its
  // own update. Anything added during an update first runs in the next one.
  void update(double dt);

  // Seconds of game time from now during which no update can change
  // anything: no running node's action sets a value or calls, no timer
  // fires, no node asks for its per-frame update. Infinite when nothing
  // is scheduled at all; 0 when the next update may change something.
  double quietFor() const;

  // Drops the entries of destroyed nodes (outside an update).
  void compact();
  size_t entryCount() const { return index_.size(); }

 private:
  struct ActionSlot {
    ActionPtr action;
    uint64_t addedAt = 0;  // update serial during which it was added, else 0
    bool started = false;
    bool removed = false;
  };
  struct Timer {
    std::function<void(float)> fn;
    std::function<double()> quietFor;  // every-frame timers that can tell
    std::string key;
    double interval = 0;
    bool once = false;
    double elapsed = 0;   // time since the timer started
    double lastCall = 0;  // `elapsed` at the previous call
    uint64_t calls = 0;
    uint64_t addedAt = 0;
    bool removed = false;
  };
  struct Entry {
    Node* node = nullptr;  // nullptr once the node is destroyed
    std::vector<ActionSlot> actions;
    std::vector<std::unique_ptr<Timer>> timers;
    uint64_t enteredAt = 0;
    bool wantsUpdate = false;
  };

  Entry* find(const Node* node) const;
  Entry& entryFor(Node* node);
  uint64_t addedStamp() const { return updating_ ? serial_ : 0; }
  void stepEntry(Entry& e, double dt);
  void stepActions(Entry& e, double dt);
  void stepTimers(Entry& e, double dt);
  static void fireTimer(Timer& t, double dt);

  std::unordered_map<const Node*, Entry*> index_;
  std::vector<std::unique_ptr<Entry>> entries_;
  uint64_t serial_ = 0;  // number of updates begun
  bool updating_ = false;
  bool needsCompaction_ = false;
};

}  // namespace engine
