// What a frame draws: a flat list of quads and rectangles built by walking
// the scene in drawing order, then handed to a Renderer.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/geometry.h"
#include "engine/services.h"

namespace engine {

enum class BlendMode : uint8_t { Normal, Additive };

struct DrawQuad {
  const Texture* texture = nullptr;      // nullptr: a filled rectangle of `color`
  AffineTransform transform;             // maps the unit content rectangle's units to scene units
  Size size;                             // content rectangle (0,0)-(w,h) in node units
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // texture coordinates (v down)
  Color4B color{255, 255, 255, 255};     // tint; alpha carries opacity
  BlendMode blend = BlendMode::Normal;
};

// The quad of a whole texture over a content rectangle of `size`.
inline DrawQuad texturedQuad(const Texture* texture, const AffineTransform& world, Size size, uint8_t opacity,
                             BlendMode blend = BlendMode::Normal) {
  DrawQuad q;
  q.texture = texture;
  q.transform = world;
  q.size = size;
  q.color = {255, 255, 255, opacity};
  q.blend = blend;
  return q;
}

// True when `q` paints every pixel of the design area (0,0)-(design) with an
// opaque picture at full opacity: what was under it cannot show.
inline bool coversOpaquely(const DrawQuad& q, Size design) {
  if (!q.texture || !q.texture->isOpaque() || q.color.a != 255 || q.blend != BlendMode::Normal) return false;
  const AffineTransform& m = q.transform;
  if (m.b != 0 || m.c != 0) return false;  // rotated or sheared
  const float x0 = m.tx, x1 = m.tx + m.a * q.size.width, y0 = m.ty, y1 = m.ty + m.d * q.size.height;
  return std::min(x0, x1) <= 0 && std::max(x0, x1) >= design.width && std::min(y0, y1) <= 0 &&
         std::max(y0, y1) >= design.height;
}

// True when `q` can leave a mark inside the design area (0,0)-(design):
// not fully transparent, and not wholly outside it (everything is clipped
// to the design area, so such a quad would be cut away whole).
inline bool showsInside(const DrawQuad& q, Size design) {
  if (q.color.a == 0) return false;
  const Rect box = q.transform.applyToRect({0, 0, q.size.width, q.size.height});
  return box.maxX() > 0 && box.minX() < design.width && box.maxY() > 0 && box.minY() < design.height;
}

class DrawList {
 public:
  void clear() { quads_.clear(); }
  void add(const DrawQuad& q) { quads_.push_back(q); }
  const std::vector<DrawQuad>& quads() const { return quads_; }
  size_t size() const { return quads_.size(); }

 private:
  std::vector<DrawQuad> quads_;
};

// Where a frame is drawn, in window pixels (origin top-left).
class RenderTarget {
 public:
  virtual ~RenderTarget() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
};

// Draws scene-unit geometry. The director sets the scene-to-pixel mapping
// from the fit policy before drawing.
class Renderer {
 public:
  virtual ~Renderer() = default;
  // Scene units to target pixels (y flipped by the renderer).
  virtual void setViewport(const Rect& pixelRect, Size designSize) = 0;
  virtual void clear(Color4B color) = 0;
  virtual void draw(const DrawList& list) = 0;
  // Offscreen targets of the window size, for transitions and screenshots.
  virtual std::unique_ptr<RenderTarget> createTarget(int width, int height) = 0;
  virtual void setTarget(RenderTarget* target) = 0;  // nullptr: the window / main target
  // Draws a target back onto the current one: whole, faded, a clockwise
  // sector from 12 o'clock of `progress` (0..1), or cut into columns.
  virtual void drawTarget(RenderTarget* target, uint8_t opacity) = 0;
  virtual void drawTargetRadial(RenderTarget* target, float progress) = 0;
  virtual void drawTargetColumns(RenderTarget* target, int columns, float offset) = 0;
  virtual void present() = 0;

  // Whether what present() showed stays in the window, so that a frame can
  // be drawn and shown in parts (limitTo).
  virtual bool redrawsParts() const { return false; }
  // Until the next present(): clear and draw paint only `areas` of the
  // window (pixels, no two touching), and present() shows only them. Only
  // asked of a renderer that redrawsParts().
  virtual void limitTo(const std::vector<PixelRect>& areas) { (void)areas; }
};

}  // namespace engine
