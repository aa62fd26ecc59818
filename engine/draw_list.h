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

// Restricts a textured quad to the part of its picture that shows
// (Texture::pixelRect): a smaller quad that draws the same pixels, its
// picture's logical size and anchor unchanged. False when nothing of it
// shows. Quads drawn mirrored in texture coordinates are left whole.
inline bool clipToPixelRect(DrawQuad& q) {
  if (!q.texture) return true;
  const UvRect r = q.texture->pixelRect();
  if (r == UvRect{}) return true;
  if (r.empty()) return false;
  if (!(q.u1 > q.u0) || !(q.v1 > q.v0)) return true;
  const float u0 = std::max(q.u0, r.u0), u1 = std::min(q.u1, r.u1);
  const float v0 = std::max(q.v0, r.v0), v1 = std::min(q.v1, r.v1);
  if (!(u1 > u0) || !(v1 > v0)) return false;
  // Node units: x grows with u, y up while v grows down.
  const float sx = q.size.width / (q.u1 - q.u0), sy = q.size.height / (q.v1 - q.v0);
  const float x0 = u0 == q.u0 ? 0 : (u0 - q.u0) * sx, x1 = u1 == q.u1 ? q.size.width : (u1 - q.u0) * sx;
  const float y0 = v1 == q.v1 ? 0 : (q.v1 - v1) * sy, y1 = v0 == q.v0 ? q.size.height : (q.v1 - v0) * sy;
  if (x0 != 0 || y0 != 0) {
    AffineTransform shift;
    shift.tx = x0;
    shift.ty = y0;
    q.transform = q.transform * shift;
  }
  q.size = {x1 - x0, y1 - y0};
  q.u0 = u0;
  q.u1 = u1;
  q.v0 = v0;
  q.v1 = v1;
  return true;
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
};

}  // namespace engine
