#include "engine/input_dispatcher.h"

#include <algorithm>

#include "engine/director.h"
#include "engine/node.h"
#include "engine/tree_walk.h"

namespace engine {

namespace {

bool dispatching() { return Director::get().isDispatchingInput(); }

// Ids are unique for the process, not per director: a node that outlives a
// director reset must never remove a listener of the new one.
ListenerId g_lastListenerId = 0;

}  // namespace

ListenerId InputDispatcher::addTouchListener(Node* node, TouchListener listener) {
  auto l = std::make_shared<Listener>();
  l->id = ++g_lastListenerId;
  l->node = node;
  l->isTouch = true;
  l->touch = std::move(listener);
  listeners_.emplace(l->id, l);
  return l->id;
}

ListenerId InputDispatcher::addKeyListener(Node* node, KeyListener listener) {
  auto l = std::make_shared<Listener>();
  l->id = ++g_lastListenerId;
  l->node = node;
  l->key = std::move(listener);
  listeners_.emplace(l->id, l);
  return l->id;
}

void InputDispatcher::removeListener(ListenerId id) {
  // A listener being called right now stays alive through the caller's
  // reference; it is simply never found again.
  listeners_.erase(id);
}

InputDispatcher::ListenerRef InputDispatcher::lookup(ListenerId id) const {
  auto it = listeners_.find(id);
  return it == listeners_.end() ? nullptr : it->second;
}

bool InputDispatcher::isTouchClaimed(int id) const {
  auto it = touches_.find(id);
  return it != touches_.end() && !it->second.claimedBy.empty();
}

std::vector<InputDispatcher::ListenerRef> InputDispatcher::listenersTopmostFirst(Node* root, bool touch) const {
  std::vector<ListenerRef> out;
  if (!root || listeners_.empty()) return out;
  forEachInDrawingOrder(*root, [&](const Node& n) {
    if (!n.isRunning()) return;
    for (ListenerId id : n.listenerIds()) {
      ListenerRef l = lookup(id);
      if (l && l->isTouch == touch) out.push_back(std::move(l));
    }
  });
  std::reverse(out.begin(), out.end());
  return out;
}

void InputDispatcher::touchBegan(Node* root, int id, Vec2 location) {
  // A new touch with the id of one still open: the old one's end was lost.
  dropTouch(id);
  ActiveTouch& active = touches_[id];
  active.touch = Touch{id, location, location, location};
  for (const ListenerRef& l : listenersTopmostFirst(root, true)) {
    // An earlier handler may have switched input off, or removed this
    // listener or its node.
    if (!dispatching()) break;
    if (!lookup(l->id) || !l->node->isRunning()) continue;
    if (!l->touch.onBegan) continue;
    bool claimed;
    {
      Director::CallbackScope guard(l->node);  // the leaving-scene rule
      claimed = l->touch.onBegan(touches_[id].touch);
    }
    if (!claimed) continue;
    touches_[id].claimedBy.push_back(l->id);
    if (l->touch.swallow) break;
  }
  auto it = touches_.find(id);
  if (it != touches_.end() && it->second.claimedBy.empty()) touches_.erase(it);
}

void InputDispatcher::touchMoved(int id, Vec2 location) { deliver(id, location, false); }

void InputDispatcher::touchEnded(int id, Vec2 location) { deliver(id, location, true); }

void InputDispatcher::dropTouch(int id) {
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  const ActiveTouch dropped = std::move(it->second);
  touches_.erase(it);
  cancel(dropped);
}

void InputDispatcher::clearTouches() {
  std::map<int, ActiveTouch> dropped = std::move(touches_);
  touches_.clear();
  for (const auto& [id, touch] : dropped) cancel(touch);
}

void InputDispatcher::cancel(const ActiveTouch& touch) {
  // Not a delivery to the game (menus use it), so it is made whether input
  // is on or off.
  for (ListenerId lid : touch.claimedBy) {
    ListenerRef l = lookup(lid);
    if (!l) continue;
    Director::CallbackScope guard(l->node);  // the leaving-scene rule
    l->node->onClaimedTouchCancelled(touch.touch);
  }
}

void InputDispatcher::deliver(int id, Vec2 location, bool ended) {
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  it->second.touch.previous = it->second.touch.location;
  it->second.touch.location = location;
  // Copies: handlers may begin new touches or end this one.
  const Touch touch = it->second.touch;
  const std::vector<ListenerId> claimers = it->second.claimedBy;
  if (ended) touches_.erase(it);
  for (ListenerId lid : claimers) {
    if (!dispatching()) break;
    ListenerRef l = lookup(lid);
    if (!l || !l->node->isRunning()) continue;
    const auto& fn = ended ? l->touch.onEnded : l->touch.onMoved;
    if (!fn) continue;
    Director::CallbackScope guard(l->node);  // the leaving-scene rule
    fn(touch);
  }
}

void InputDispatcher::keyPressed(Node* root, int keyCode) {
  for (const ListenerRef& l : listenersTopmostFirst(root, false)) {
    if (!dispatching()) break;
    if (!lookup(l->id) || !l->node->isRunning() || !l->key.onPressed) continue;
    Director::CallbackScope guard(l->node);  // the leaving-scene rule
    l->key.onPressed(keyCode);
  }
}

void InputDispatcher::keyReleased(Node* root, int keyCode) {
  for (const ListenerRef& l : listenersTopmostFirst(root, false)) {
    if (!dispatching()) break;
    if (!lookup(l->id) || !l->node->isRunning() || !l->key.onReleased) continue;
    Director::CallbackScope guard(l->node);  // the leaving-scene rule
    l->key.onReleased(keyCode);
  }
}

}  // namespace engine
