// The scene-graph node: transform, hierarchy, actions, schedules and input
// listeners. A parent owns its children; game code keeps plain pointers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"
#include "engine/input.h"

namespace engine {

class Action;
class Renderer;
class DrawList;

class Node {
 public:
  Node();
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  static std::unique_ptr<Node> create() { return std::make_unique<Node>(); }

  // ---- identity (for the automation driver and tests)
  // Unique for the process, never reused.
  uint64_t id() const { return id_; }
  // The driver's "kind": "node", "scene", "layer", "color_layer", "sprite",
  // "label", "menu", "menu_item", "loading_bar", "particles".
  virtual std::string_view kind() const { return "node"; }
  // The game class of a layer ("Train_view", ...); empty for engine nodes.
  virtual std::string_view className() const { return {}; }

  // ---- hierarchy
  // Adds `child` and returns it as a plain pointer. Adding to a running node
  // starts the child (its actions and schedules begin at once).
  template <class T>
  T* addChild(std::unique_ptr<T> child, int zOrder = 0) {
    T* raw = child.get();
    addChildNode(std::unique_ptr<Node>(std::move(child)), zOrder);
    return raw;
  }
  template <class T>
  T* addChild(std::unique_ptr<T> child, int zOrder, int tag) {
    T* raw = addChild(std::move(child), zOrder);
    raw->setTag(tag);
    return raw;
  }
  // Detaches the child now; its destruction (with its actions, schedules and
  // listeners) is deferred to the end of the current frame.
  void removeChild(Node* child);
  void removeFromParent();
  void removeAllChildren();
  Node* getParent() const { return parent_; }
  // Children in drawing order (z-order, ties by order of adding).
  const std::vector<Node*>& getChildren() const;
  Node* getChildByTag(int tag) const;
  // The scene at the root of this node's tree, or nullptr.
  class Scene* getScene() const;

  // ---- properties
  void setPosition(Vec2 p) { position_ = p; }
  void setPosition(float x, float y) { position_ = {x, y}; }
  Vec2 getPosition() const { return position_; }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  void setAnchorPoint(Vec2 a) { anchor_ = a; }
  Vec2 getAnchorPoint() const { return anchor_; }
  // Layers, colour layers, menus and scenes are placed by their bottom-left
  // corner: they report false and their anchor is not used.
  virtual bool usesAnchor() const { return true; }
  virtual void setContentSize(Size s) { contentSize_ = s; }
  Size getContentSize() const { return contentSize_; }
  void setScale(float s) { scaleX_ = scaleY_ = s; }
  void setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
  }
  void setScaleX(float s) { scaleX_ = s; }
  void setScaleY(float s) { scaleY_ = s; }
  // Scale x (the uniform scale when both are equal).
  float getScale() const { return scaleX_; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  // Degrees, clockwise positive.
  void setRotation(float degrees) { rotation_ = degrees; }
  float getRotation() const { return rotation_; }
  void setVisible(bool v) { visible_ = v; }
  bool isVisible() const { return visible_; }
  // 0..255; does not cascade to children.
  void setOpacity(uint8_t o) { opacity_ = o; }
  uint8_t getOpacity() const { return opacity_; }
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }
  void setLocalZOrder(int z);
  int getLocalZOrder() const { return zOrder_; }

  // ---- transforms
  // translate(position) * rotate(clockwise) * scale(sx, sy) * translate(-anchor * size)
  AffineTransform getNodeToParentTransform() const;
  AffineTransform getNodeToWorldTransform() const;
  AffineTransform getWorldToNodeTransform() const;
  Vec2 convertToNodeSpace(Vec2 worldPoint) const;
  Vec2 convertToWorldSpace(Vec2 nodePoint) const;
  // Content rectangle under the node-to-parent transform, in the parent's
  // coordinates. Ignores visibility.
  Rect getBoundingBox() const;

  // ---- actions (run only while the node is running)
  Action* runAction(std::unique_ptr<Action> action);
  void stopAction(Action* action);
  void stopAllActions();
  int getNumberOfRunningActions() const;

  // ---- schedules (bound to the node's lifetime; paused while not running)
  // `interval` 0 means every frame. Calls are due at k * interval after the
  // schedule starts (no drift). The callback receives the time since its
  // previous call. A schedule of the same key replaces the earlier one.
  void schedule(std::function<void(float)> fn, float interval, const std::string& key);
  void scheduleUpdate(std::function<void(float)> fn, const std::string& key) { schedule(std::move(fn), 0.0f, key); }
  // An every-frame schedule that can tell how long its calls will change
  // nothing (`quietFor`, seconds; see Action::quietFor), so that a loop may
  // sleep meanwhile. It is still called every frame.
  void scheduleUpdate(std::function<void(float)> fn, const std::string& key, std::function<double()> quietFor);
  void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
  void unschedule(const std::string& key);
  void unscheduleAll();
  bool isScheduled(const std::string& key) const;

  // ---- input (delivered only while the node is running and input is on)
  ListenerId addTouchListener(TouchListener listener);
  ListenerId addKeyListener(KeyListener listener);
  void removeListener(ListenerId id);

  // A touch one of this node's listeners claimed will never end (its end
  // came while input was off, or the scene changed). An engine notice, not a
  // delivery: menus release their pressed item. Does nothing by default.
  virtual void onClaimedTouchCancelled(const Touch& touch) { (void)touch; }

  // ---- lifecycle
  bool isRunning() const { return running_; }
  // Called when the node becomes part of a running scene / leaves it.
  virtual void onEnter();
  virtual void onExit();
  // Called on every node of the incoming scene when the transition into it
  // has ended, right after input is switched on again (a screen whose own
  // timeline keeps input off longer switches it off here).
  virtual void onEnterTransitionDidFinish();

  // ---- drawing: adds this node's own quads (not its children's) to the list.
  virtual void draw(DrawList& list, const AffineTransform& world) const;
  // Per-frame engine update of node internals (particles); called for every
  // running node that asked for it with setNeedsUpdate(true).
  virtual void update(float dt) { (void)dt; }

  // Nodes alive in the process (tests and the monkey check that scenes are released).
  static size_t liveCount();

 protected:
  // Asks for update(dt) every frame while the node runs (particle systems).
  void setNeedsUpdate(bool on);

  Size contentSize_;

 private:
  // The engine's own bookkeeping, for the classes that keep the tree.
  friend class Director;
  friend class Scheduler;
  friend class InputDispatcher;
  friend class Layer;
  friend class Scene;
  void addChildNode(std::unique_ptr<Node> child, int zOrder);
  uint64_t arrivalOrder() const { return arrival_; }
  const std::vector<ListenerId>& listenerIds() const { return listeners_; }
  void sortChildrenIfNeeded() const;

  uint64_t id_;
  uint64_t arrival_ = 0;
  Node* parent_ = nullptr;
  Vec2 position_;
  Vec2 anchor_{0.5f, 0.5f};
  float scaleX_ = 1.0f, scaleY_ = 1.0f;
  float rotation_ = 0.0f;
  bool visible_ = true;
  uint8_t opacity_ = 255;
  int tag_ = -1;
  int zOrder_ = 0;
  bool running_ = false;
  bool needsUpdate_ = false;
  mutable bool childrenDirty_ = false;
  std::vector<std::unique_ptr<Node>> owned_;
  mutable std::vector<Node*> sorted_;
  std::vector<ListenerId> listeners_;
};

}  // namespace engine
