// Delivers touches and keys to the listeners of running nodes. Touches are
// one-by-one: each is offered topmost-first in drawing order; a began handler
// that returns true claims it and then receives its moves and its end; a
// claiming listener that swallows hides it from the listeners after it.
// The director decides whether anything is delivered at all (the input
// switch); this class only routes.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/input.h"

namespace engine {

class Node;

class InputDispatcher {
 public:
  ListenerId addTouchListener(Node* node, TouchListener listener);
  ListenerId addKeyListener(Node* node, KeyListener listener);
  void removeListener(ListenerId id);
  size_t listenerCount() const { return listeners_.size(); }

  // `root` is the scene whose listeners are offered the event.
  void touchBegan(Node* root, int id, Vec2 location);
  void touchMoved(int id, Vec2 location);
  void touchEnded(int id, Vec2 location);
  // A touch whose end will never be delivered (it came while input was off).
  void dropTouch(int id);
  void keyPressed(Node* root, int keyCode);
  void keyReleased(Node* root, int keyCode);
  // Forgets every touch in progress (a new director, a scene change).
  void clearTouches();
  bool isTouchClaimed(int id) const;

 private:
  struct Listener {
    ListenerId id = 0;
    Node* node = nullptr;
    bool isTouch = false;
    TouchListener touch;
    KeyListener key;
  };
  using ListenerRef = std::shared_ptr<Listener>;
  struct ActiveTouch {
    Touch touch;
    std::vector<ListenerId> claimedBy;
  };

  // Listeners of running nodes under `root`, topmost in drawing order first
  // (on one node: the one added last first).
  std::vector<ListenerRef> listenersTopmostFirst(Node* root, bool touch) const;
  ListenerRef lookup(ListenerId id) const;
  // Tells the claimers of a touch that is dropped.
  void cancel(const ActiveTouch& touch);
  void deliver(int id, Vec2 location, bool ended);

  std::unordered_map<ListenerId, ListenerRef> listeners_;
  std::map<int, ActiveTouch> touches_;
};

}  // namespace engine
