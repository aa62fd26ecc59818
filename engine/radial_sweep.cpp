/*
 * Builds the sector by casting a ray from the clamped centre at the start angle, at each corner
 * inside the sweep and at the end angle.
 */
#include "engine/radial_sweep.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;
}

std::vector<Vec2> radialSweepFan(Size size, Vec2 centre, float progress) {
  const float tw = size.width, th = size.height;
  const Vec2 c{std::clamp(centre.x, 0.0f, tw), std::clamp(centre.y, 0.0f, th)};
  const float sweep = progress * 2 * kPi;
  // Angles clockwise from 12 o'clock (up is negative y in pixels).
  auto angleOf = [&](Vec2 p) {
    const float a = std::atan2(p.x - c.x, c.y - p.y);
    return a < 0 ? a + 2 * kPi : a;
  };
  auto edgePoint = [&](float a) {
    const float dx = std::sin(a), dy = -std::cos(a);
    float d = std::numeric_limits<float>::max();
    // A ray almost parallel to a side skips it, which avoids dividing by nearly zero; the nearest
    // side hit wins.
    if (dx > 1e-6f) d = std::min(d, (tw - c.x) / dx);
    if (dx < -1e-6f) d = std::min(d, -c.x / dx);
    if (dy > 1e-6f) d = std::min(d, (th - c.y) / dy);
    if (dy < -1e-6f) d = std::min(d, -c.y / dy);
    return Vec2{std::clamp(c.x + dx * d, 0.0f, tw), std::clamp(c.y + dy * d, 0.0f, th)};
  };
  std::vector<float> angles{0.0f};
  for (Vec2 corner : {Vec2{tw, 0}, Vec2{tw, th}, Vec2{0, th}, Vec2{0, 0}}) {
    const float a = angleOf(corner);
    // A 100x100 target centred at (50, 50) with progress 0.25 passes only the corner at 45
    // degrees, giving (50, 50), (50, 0), (100, 0), (100, 50).
    if (a > 0 && a < sweep) angles.push_back(a);
  }
  std::sort(angles.begin(), angles.end());
  angles.push_back(sweep);

  std::vector<Vec2> fan{c};
  for (float a : angles) fan.push_back(edgePoint(a));
  return fan;
}

}  // namespace engine
