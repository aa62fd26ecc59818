// The bands beside the game where the screen's shape is not the game's (a
// wide fullscreen, a resized window, a phone's page): the edge of the
// scene's background drawn on across them at the play area's scale, so the
// sky, hills, floor and the rail (any picture laid across the whole width)
// run on past the play area at their own height, with no step where they
// meet it, instead of black bars, and nothing of the picture shows twice (a
// scene without a full-size background gets white bands). A veil over the
// whole scene (a question, a popup) covers the bands too. Wraps the renderer
// the frame is drawn with; the play area is drawn exactly as before. Used by
// every entry point: the desktop, the page and the Android core.
#pragma once

#include <functional>
#include <memory>

#include "engine/draw_list.h"

namespace app {

class SceneBands : public engine::Renderer {
 public:
  // `mainTargetSize` gives the pixel size of the window or canvas (and so
  // of the frame target a screenshot draws into).
  SceneBands(engine::Renderer& inner, std::function<engine::Size()> mainTargetSize)
      : inner_(inner), mainTargetSize_(std::move(mainTargetSize)) {}

  void setViewport(const engine::Rect& pixelRect, engine::Size designSize) override;
  void clear(engine::Color4B color) override { inner_.clear(color); }
  void draw(const engine::DrawList& list) override;
  std::unique_ptr<engine::RenderTarget> createTarget(int width, int height) override {
    return inner_.createTarget(width, height);
  }
  void setTarget(engine::RenderTarget* target) override;
  void drawTarget(engine::RenderTarget* target, uint8_t opacity) override { inner_.drawTarget(target, opacity); }
  void drawTargetRadial(engine::RenderTarget* target, float progress) override {
    inner_.drawTargetRadial(target, progress);
  }
  void drawTargetColumns(engine::RenderTarget* target, int columns, float offset) override {
    inner_.drawTargetColumns(target, columns, offset);
  }
  void present() override { inner_.present(); }
  bool redrawsParts() const override { return inner_.redrawsParts(); }
  // With bands, a frame is drawn in parts only when no part reaches the
  // play area's edge: every band is drawn from a picture that does.
  void limitTo(const std::vector<engine::PixelRect>& areas) override;

 private:
  engine::Size targetSize() const;
  bool hasBands(engine::Size target) const;
  // The target's pixels, the same in the bands' units, and the pixels
  // the play area is clipped to.
  struct Edges {
    engine::Size target, whole;
    engine::PixelRect clip;
  };
  Edges edgesOf(engine::Size target) const;
  // `background`: the scene's background, also carried above and below.
  void addEdgeStrips(const engine::DrawQuad& picture, const Edges& edges, bool background);

  engine::Renderer& inner_;
  std::function<engine::Size()> mainTargetSize_;
  engine::RenderTarget* target_ = nullptr;
  engine::Rect viewport_;
  engine::Size design_;
  engine::DrawList cover_;
};

}  // namespace app
