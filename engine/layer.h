// Scenes and layers: full-window containers placed by their bottom-left
// corner. Game screens derive from Layer.
#pragma once

#include <memory>
#include <string>

#include "engine/node.h"

namespace engine {

class Layer : public Node {
 public:
  Layer();
  static std::unique_ptr<Layer> create();
  std::string_view kind() const override { return "layer"; }
  bool usesAnchor() const override { return false; }

  // The engine's own layer set-up: content size := design size. Game
  // screens override it, call it first, and return false only when it fails.
  virtual bool init();

  // Handlers of the layer's own one-by-one touch listener (see
  // setTouchEnabled) and keyboard listener (see setKeyboardEnabled).
  virtual bool onTouchBegan(const Touch& touch) {
    (void)touch;
    return false;
  }
  virtual void onTouchMoved(const Touch& touch) { (void)touch; }
  virtual void onTouchEnded(const Touch& touch) { (void)touch; }
  virtual void onKeyReleased(int keyCode) { (void)keyCode; }

  // Installs (or removes) one touch listener bound to the three handlers
  // above. Calling it again replaces the earlier one.
  void setTouchEnabled(bool enabled, bool swallow = false);
  // Installs (or removes) one keyboard listener bound to onKeyReleased.
  void setKeyboardEnabled(bool enabled);
  // The keypad (back key) switch; the back key is delivered to
  // onKeyReleased only while both this and the keyboard listener are on.
  void setKeypadEnabled(bool enabled) { keypadEnabled_ = enabled; }
  bool isKeypadEnabled() const { return keypadEnabled_; }

 private:
  ListenerId touchListener_ = 0;
  ListenerId keyListener_ = 0;
  bool keypadEnabled_ = true;
};

class ColorLayer : public Layer {
 public:
  static std::unique_ptr<ColorLayer> create(Color4B color, float width, float height);
  static std::unique_ptr<ColorLayer> create(Color4B color);  // design size
  std::string_view kind() const override { return "color_layer"; }
  // The colour's alpha is the layer's opacity (one value, not two).
  void setColor(Color4B c);
  Color4B getColor() const;
  void draw(DrawList& list, const AffineTransform& world) const override;

 private:
  Color4B color_;
};

class Scene : public Node {
 public:
  Scene();
  static std::unique_ptr<Scene> create();
  std::string_view kind() const override { return "scene"; }
  bool usesAnchor() const override { return false; }
  // The class of the first child layer that has one ("Main_Screen", ...).
  std::string_view className() const override;
  // True while the scene is the outgoing scene of a replacement: requests to
  // change the scene made from its callbacks are ignored.
  bool isLeaving() const { return leaving_; }

 private:
  friend class Director;
  bool leaving_ = false;
};

}  // namespace engine
