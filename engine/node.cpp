/*
 * Keeps the tree of nodes: who owns whom, the drawing order, the transforms, and entering and
 * leaving the running scene. A node holds its children twice, in `owned_` as the owning pointers
 * and in `sorted_` as raw pointers that are put in drawing order on demand; adding and removing
 * must change both. Actions, timers and listeners live in the director's scheduler and input
 * dispatcher, registered under the node, and the destructor withdraws them. A removed child leaves
 * the tree at once but is handed to the director for later destruction, so a callback can remove
 * its own node.
 */
#include "engine/node.h"

#include <algorithm>
#include <cmath>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/input_dispatcher.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/scheduler.h"

namespace engine {

namespace {

// Raised before use, so the first id is 1. Neither counter is atomic: nodes have to be created and
// destroyed on one thread.
uint64_t g_nextNodeId = 0;
size_t g_liveNodes = 0;

// cos and sin of a clockwise angle in degrees, exact at multiples of 90.
void cosSinDegrees(float degrees, float& c, float& s) {
  const double quarter = degrees / 90.0;
  // Through radians, the cosine of 90 degrees comes out as a tiny non-zero number, which would
  // leave right-angled nodes slightly skewed.
  if (quarter == std::floor(quarter)) {
    static constexpr float kCos[4] = {1, 0, -1, 0};
    static constexpr float kSin[4] = {0, 1, 0, -1};
    // The remainder of a negative number is negative in C++, hence the second step: -90 degrees
    // gives -1, then 3, so c = 0 and s = -1.
    const long q = ((static_cast<long>(quarter) % 4) + 4) % 4;
    c = kCos[q];
    s = kSin[q];
    return;
  }
  const double rad = degrees * (3.14159265358979323846 / 180.0);
  c = static_cast<float>(std::cos(rad));
  s = static_cast<float>(std::sin(rad));
}

}  // namespace

Node::Node() : id_(++g_nextNodeId) { ++g_liveNodes; }

Node::~Node() {
  --g_liveNodes;
  // A node can outlive its director, in which case there is nothing left to withdraw from.
  if (Director* d = Director::instanceIfAlive()) {
    d->scheduler().nodeDestroyed(this);
    for (ListenerId id : listeners_) d->input().removeListener(id);
  }
}

size_t Node::liveCount() { return g_liveNodes; }

// ---- hierarchy

void Node::addChildNode(std::unique_ptr<Node> child, int zOrder) {
  if (!child) return;
  if (child->parent_) {
    logLine("engine: a node that already has a parent cannot be added again");
    return;
  }
  Node* raw = child.get();
  raw->parent_ = this;
  raw->zOrder_ = zOrder;
  raw->arrival_ = Director::get().nextArrival();
  // Appending keeps the order sorted unless the new child sorts before the last.
  if (!sorted_.empty() && sorted_.back()->zOrder_ > zOrder) childrenDirty_ = true;
  sorted_.push_back(raw);
  owned_.push_back(std::move(child));
  // Done last, so that the child's onEnter already finds its parent and its place among the
  // siblings.
  if (running_) raw->onEnter();
}

void Node::removeChild(Node* child) {
  if (!child || child->parent_ != this) return;
  auto it =
      std::find_if(owned_.begin(), owned_.end(), [&](const std::unique_ptr<Node>& p) { return p.get() == child; });
  if (it == owned_.end()) return;
  // Holding the child here keeps it alive through its own onExit. Both lists drop it first, so
  // that handler sees a parent without it, while `parent_` is still set and the scene can still be
  // reached.
  std::unique_ptr<Node> detached = std::move(*it);
  owned_.erase(it);
  sorted_.erase(std::find(sorted_.begin(), sorted_.end(), child));
  if (child->running_) child->onExit();
  child->parent_ = nullptr;
  Director::get().deferDestroy(std::move(detached));
}

void Node::removeFromParent() {
  if (parent_) parent_->removeChild(this);
}

void Node::removeAllChildren() {
  // The list is moved out before any onExit runs: a handler that adds or removes children then
  // works on the emptied members, not on the vector being walked.
  std::vector<std::unique_ptr<Node>> detached = std::move(owned_);
  owned_.clear();
  sorted_.clear();
  childrenDirty_ = false;
  Director& director = Director::get();
  for (auto& child : detached) {
    if (child->running_) child->onExit();
    child->parent_ = nullptr;
    director.deferDestroy(std::move(child));
  }
}

void Node::sortChildrenIfNeeded() const {
  if (!childrenDirty_) return;
  std::sort(sorted_.begin(), sorted_.end(), [](const Node* a, const Node* b) {
    // Arrival decides between equal z orders, because std::sort does not keep the order of equal
    // elements by itself.
    return a->zOrder_ != b->zOrder_ ? a->zOrder_ < b->zOrder_ : a->arrival_ < b->arrival_;
  });
  childrenDirty_ = false;
}

const std::vector<Node*>& Node::getChildren() const {
  sortChildrenIfNeeded();
  // This is the live list, not a copy. Adding or removing a child while looping over it
  // invalidates the loop, so a caller that runs handlers should take a copy first.
  return sorted_;
}

Node* Node::getChildByTag(int tag) const {
  // Looks at direct children in the order they were added, whatever their z order; with a
  // duplicate tag the first one added wins.
  for (const auto& c : owned_) {
    if (c->tag_ == tag) return c.get();
  }
  return nullptr;
}

Scene* Node::getScene() const {
  const Node* n = this;
  while (n->parent_) n = n->parent_;
  // A node in a detached tree has a root that is no scene and gets nullptr. The cast relies on the
  // kind "scene" being returned by Scene and its subclasses alone.
  return n->kind() == "scene" ? static_cast<Scene*>(const_cast<Node*>(n)) : nullptr;
}

void Node::setLocalZOrder(int z) {
  if (z == zOrder_) return;
  zOrder_ = z;
  // Sorting waits for the next getChildren call, so several changes in a row cost one sort.
  if (parent_) parent_->childrenDirty_ = true;
}

// ---- transforms

AffineTransform Node::getNodeToParentTransform() const {
  float c, s;
  cosSinDegrees(rotation_, c, s);
  AffineTransform t;
  // rotate(clockwise) * scale: clockwise in a y-up frame maps x to (c, -s).
  t.a = c * scaleX_;
  // At 90 degrees and scale 1, c = 0 and s = 1, so the x axis maps to (0, -1): it points down, a
  // clockwise turn.
  t.b = -s * scaleX_;
  t.c = s * scaleY_;
  t.d = c * scaleY_;
  const float ax = usesAnchor() ? anchor_.x * contentSize_.width : 0.0f;
  const float ay = usesAnchor() ? anchor_.y * contentSize_.height : 0.0f;
  // Chosen so that the anchor point lands on the position. For size 100 x 40, anchor (0.5, 0.5),
  // position (200, 100) and no rotation or scaling, the corner goes to (150, 80). Without an
  // anchor the corner itself sits at the position.
  t.tx = position_.x - (t.a * ax + t.c * ay);
  t.ty = position_.y - (t.b * ax + t.d * ay);
  return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform t = getNodeToParentTransform();
  // Each ancestor is multiplied on the left, so the node's own transform applies first and the
  // root's last. Nothing is cached; the cost grows with the depth.
  for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
  return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Rect Node::getBoundingBox() const {
  // In the parent's space, from the node's own content size; children that reach outside it do not
  // count.
  return getNodeToParentTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

// ---- actions

Action* Node::runAction(std::unique_ptr<Action> action) {
  return Director::get().scheduler().addAction(this, std::move(action));
}

void Node::stopAction(Action* action) { Director::get().scheduler().removeAction(this, action); }

void Node::stopAllActions() { Director::get().scheduler().removeAllActions(this); }

int Node::getNumberOfRunningActions() const { return Director::get().scheduler().actionCount(this); }

// ---- schedules

// Intervals and delays act as the decimals they were written as, so that call
// k of a 0.1 s schedule is due at exactly k / 10 s (the 100th on frame 600).
void Node::schedule(std::function<void(float)> fn, float interval, const std::string& key) {
  // Widened directly, 0.1f would become 0.10000000149011612, and the error would add up from call
  // to call.
  Director::get().scheduler().addTimer(this, std::move(fn), shortestDecimal(interval), false, key);
}

void Node::scheduleUpdate(std::function<void(float)> fn, const std::string& key, std::function<double()> quietFor) {
  Director::get().scheduler().addTimer(this, std::move(fn), 0.0, false, key, std::move(quietFor));
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
  Director::get().scheduler().addTimer(this, std::move(fn), shortestDecimal(delay), true, key);
}

void Node::unschedule(const std::string& key) { Director::get().scheduler().removeTimer(this, key); }

void Node::unscheduleAll() { Director::get().scheduler().removeAllTimers(this); }

bool Node::isScheduled(const std::string& key) const { return Director::get().scheduler().hasTimer(this, key); }

void Node::setNeedsUpdate(bool on) {
  needsUpdate_ = on;
  Director::get().scheduler().setNeedsUpdate(this, on);
}

// ---- input

ListenerId Node::addTouchListener(TouchListener listener) {
  ListenerId id = Director::get().input().addTouchListener(this, std::move(listener));
  // The dispatcher finds listeners through this list when it walks the tree, so an id missing here
  // would receive no events. The order counts too: the id added last is offered first.
  listeners_.push_back(id);
  return id;
}

ListenerId Node::addKeyListener(KeyListener listener) {
  ListenerId id = Director::get().input().addKeyListener(this, std::move(listener));
  listeners_.push_back(id);
  return id;
}

void Node::removeListener(ListenerId id) {
  auto it = std::find(listeners_.begin(), listeners_.end(), id);
  // An id that is not this node's is ignored, so a node cannot remove another's listener. Ids
  // start at 1, which makes 0 harmless.
  if (it == listeners_.end()) return;
  listeners_.erase(it);
  Director::get().input().removeListener(id);
}

// ---- lifecycle

void Node::onEnter() {
  // Set before the children enter, so that a child added by one of their handlers is entered by
  // addChildNode; it is not in the snapshot below.
  running_ = true;
  Director::get().scheduler().nodeEntered(this);
  // A snapshot: overridden onEnter handlers may add or remove children.
  // Removed children stay alive until the end of the frame.
  const std::vector<Node*> children = sorted_;
  for (Node* c : children) {
    // The parent check skips a child that an earlier sibling's handler removed; the running check
    // keeps a child from entering twice.
    if (c->parent_ == this && !c->running_) c->onEnter();
  }
}

void Node::onEnterTransitionDidFinish() {
  const std::vector<Node*> children = sorted_;
  for (Node* c : children)
    if (c->parent_ == this) c->onEnterTransitionDidFinish();
}

void Node::onExit() {
  // Cleared first, so a child added by an exit handler does not enter a node that is leaving.
  running_ = false;
  const std::vector<Node*> children = sorted_;
  for (Node* c : children) {
    if (c->parent_ == this && c->running_) c->onExit();
  }
}

void Node::draw(DrawList&, const AffineTransform&) const {}

}  // namespace engine
