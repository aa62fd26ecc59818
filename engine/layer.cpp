/*
 * Builds the window-sized containers and ties a layer's virtual handlers to input listeners.
 * Turning touch or keys on first removes the listener held from before, then adds one whose
 * lambdas call this layer's handlers. A colour layer is drawn as one quad, and a scene borrows its
 * class name from a child.
 */
#include "engine/layer.h"

#include "engine/director.h"
#include "engine/draw_list.h"

namespace engine {

// ---- Layer

Layer::Layer() = default;

std::unique_ptr<Layer> Layer::create() {
  auto layer = std::make_unique<Layer>();
  layer->init();
  return layer;
}

bool Layer::init() {
  setContentSize(Director::get().getWinSize());
  return true;
}

void Layer::setTouchEnabled(bool enabled, bool swallow) {
  // The dispatcher hands out ids from 1 up, so 0 can stand for no listener.
  if (touchListener_) {
    removeListener(touchListener_);
    touchListener_ = 0;
  }
  if (!enabled) return;
  TouchListener l;
  l.onBegan = [this](const Touch& t) { return onTouchBegan(t); };
  l.onMoved = [this](const Touch& t) { onTouchMoved(t); };
  l.onEnded = [this](const Touch& t) { onTouchEnded(t); };
  l.swallow = swallow;
  touchListener_ = addTouchListener(std::move(l));
}

void Layer::setKeyboardEnabled(bool enabled) {
  if (keyListener_) {
    removeListener(keyListener_);
    keyListener_ = 0;
  }
  if (!enabled) return;
  KeyListener l;
  l.onReleased = [this](int keyCode) {
    // Checked at each release, so the keypad switch works without installing the listener again.
    // Other keys pass whatever it says.
    if (keyCode == KEY_BACK && !keypadEnabled_) return;
    onKeyReleased(keyCode);
  };
  keyListener_ = addKeyListener(std::move(l));
}

// ---- ColorLayer

std::unique_ptr<ColorLayer> ColorLayer::create(Color4B color, float width, float height) {
  auto layer = std::make_unique<ColorLayer>();
  layer->init();
  // init sets the window size, so the requested size must come after it.
  layer->setContentSize({width, height});
  layer->setColor(color);
  return layer;
}

std::unique_ptr<ColorLayer> ColorLayer::create(Color4B color) {
  const Size s = Director::get().getWinSize();
  return create(color, s.width, s.height);
}

void ColorLayer::setColor(Color4B c) {
  color_ = c;
  // The colour's alpha is the layer's opacity, so both stay one value.
  setOpacity(c.a);
}

Color4B ColorLayer::getColor() const { return {color_.r, color_.g, color_.b, getOpacity()}; }

void ColorLayer::draw(DrawList& list, const AffineTransform& world) const {
  DrawQuad q;
  q.transform = world;
  q.size = getContentSize();
  q.color = getColor();
  list.add(q);
}

// ---- Scene

Scene::Scene() { setContentSize(Director::get().getWinSize()); }

std::unique_ptr<Scene> Scene::create() { return std::make_unique<Scene>(); }

std::string_view Scene::className() const {
  // The first in adding order: the screen layer a scene factory adds.
  const Node* first = nullptr;
  for (const Node* child : getChildren()) {
    // getChildren gives z order, so arrival must be compared: of named children A, added first at
    // z 5, and B, added next at z 0, B is listed first but A is chosen.
    if (!child->className().empty() && (!first || child->arrivalOrder() < first->arrivalOrder())) first = child;
  }
  return first ? first->className() : std::string_view{};
}

}  // namespace engine
