#include "engine/shown_part.h"

#include <algorithm>

namespace engine {

QuadPart wholePart(const DrawQuad& q) { return {0, 0, q.size.width, q.size.height, q.u0, q.v0, q.u1, q.v1}; }

bool shownPart(const DrawQuad& q, const TexelRect& r, int texW, int texH, QuadPart& part) {
  part = wholePart(q);
  if (r.width <= 0 || r.height <= 0 || texW <= 0 || texH <= 0) return false;
  if (r.x == 0 && r.y == 0 && r.width == texW && r.height == texH) return true;
  const float ua = float(r.x) / float(texW), ub = float(r.x + r.width) / float(texW);
  const float va = float(r.y) / float(texH), vb = float(r.y + r.height) / float(texH);
  // A coordinate the same across the quad shows only if its line does.
  if (q.u0 == q.u1 ? (q.u0 < ua || q.u0 > ub) : false) return false;
  if (q.v0 == q.v1 ? (q.v0 < va || q.v0 > vb) : false) return false;
  part.u0 = std::clamp(q.u0, ua, ub), part.u1 = std::clamp(q.u1, ua, ub);
  part.v0 = std::clamp(q.v0, va, vb), part.v1 = std::clamp(q.v1, va, vb);
  if ((q.u0 != q.u1 && part.u0 == part.u1) || (q.v0 != q.v1 && part.v0 == part.v1)) return false;
  // Texture coordinates run linearly across the quad, in either direction;
  // an edge that is not cut stays exactly where it was.
  const float w = q.size.width, h = q.size.height;
  if (q.u0 != q.u1) {
    part.x0 = part.u0 == q.u0 ? 0 : w * (part.u0 - q.u0) / (q.u1 - q.u0);
    part.x1 = part.u1 == q.u1 ? w : w * (part.u1 - q.u0) / (q.u1 - q.u0);
  }
  if (q.v0 != q.v1) {
    part.y0 = part.v1 == q.v1 ? 0 : h * (q.v1 - part.v1) / (q.v1 - q.v0);
    part.y1 = part.v0 == q.v0 ? h : h * (q.v1 - part.v0) / (q.v1 - q.v0);
  }
  return true;
}

DrawQuad cutTo(const DrawQuad& q, const QuadPart& part) {
  DrawQuad cut = q;
  if (part.x0 != 0 || part.y0 != 0) {
    AffineTransform shift;
    shift.tx = part.x0;
    shift.ty = part.y0;
    cut.transform = q.transform * shift;
  }
  cut.size = {part.x1 - part.x0, part.y1 - part.y0};
  cut.u0 = part.u0;
  cut.v0 = part.v0;
  cut.u1 = part.u1;
  cut.v1 = part.v1;
  return cut;
}

}  // namespace engine
