// A small tour of the engine for the window, the renderer and the driver to
// show while the game's screens are being built: sprites (nested, rotated,
// sheared), a label, a loading bar, particles, every kind of action, a
// button, a touch marker, and a transition every few seconds.
#pragma once

#include <memory>

#include "engine/layer.h"

namespace plumtoddle { class Host; }

namespace app {

class Showcase : public engine::Layer {
 public:
  // The marker sprite that follows the touch (found by tag in `scene`).
  static constexpr int kMarkerTag = 7001;
  static constexpr double kPageSeconds = 6.0;

  // `host` receives the back key's exit question; not owned.
  static void setHost(plumtoddle::Host* host);
  static std::unique_ptr<engine::Scene> createScene(int page = 0);
  std::string_view className() const override { return "Showcase"; }

  bool init() override;
  bool onTouchBegan(const engine::Touch& touch) override;
  void onTouchMoved(const engine::Touch& touch) override;
  void onKeyReleased(int keyCode) override;

 private:
  engine::Vec2 point(float x, float y) const;  // on the 1024 x 768 grid
  void addSprites();
  void addWidgets();
  void nextPage();

  int page_ = 0;
  engine::Node* marker_ = nullptr;
};

// The showcase's launch: design size and fit as the game chooses them, then
// the first page.
void launchShowcase();

}  // namespace app
