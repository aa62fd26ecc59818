// The least a frame must cost: every pixel once unblended, the pixels a
// partly transparent texel paints blended, and the frame's fixed cost.
// Built from the frame's own plan (its pictures, filters and blending): the
// unblended pieces less what a later unblended piece paints over (each
// pixel once, from the topmost opaque picture there), and each blended piece cut
// to a strip of its own texture mapping as many pixels large as the piece
// has pixels that must be blended (the filtered alpha neither 0 nor full,
// counted exactly from the picture's texels). The strip shows the wrong
// part of the picture; it costs what blending those pixels costs, in the
// cheapest shape (one run, not scattered along edges), so it is a floor.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "engine/draw_plan.h"
#include "platform/sdl/sdl_texture.h"

namespace bench {

// The alpha of every texel of the SDL textures pictures live on, read back
// (copied unblended into a target of their size) once for each set of
// pictures seen on them: a picture decoded later joins an atlas page, and a
// freed texture's address may be a new one's.
class TextureAlpha {
 public:
  explicit TextureAlpha(SDL_Renderer* r) : renderer_(r) {}

  struct Texels {
    int width = 0, height = 0;
    std::vector<uint8_t> alpha;
    uint8_t at(int x, int y) const {
      x = std::clamp(x, 0, width - 1), y = std::clamp(y, 0, height - 1);
      return alpha[size_t(y) * size_t(width) + size_t(x)];
    }
  };

  // Leaves the renderer's target unset: the caller sets its own again.
  const Texels& of(SDL_Texture* t, const engine::Texture& picture) {
    std::set<uint64_t>& seen = seen_[t];
    auto it = read_.find(t);
    if (it != read_.end() && seen.count(picture.serial())) return it->second;
    seen.insert(picture.serial());
    Texels& texels = read_[t];
    texels = {};
    int w = 0, h = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    SDL_Texture* copy = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!copy) return texels;
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(t, &blend);
    SDL_SetRenderTarget(renderer_, copy);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, t, nullptr, nullptr);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) == 0) {
      texels.width = w, texels.height = h;
      texels.alpha.resize(size_t(w) * size_t(h));
      for (size_t i = 0; i < texels.alpha.size(); ++i) texels.alpha[i] = rgba[i * 4 + 3];
    }
    SDL_SetTextureBlendMode(t, blend);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_DestroyTexture(copy);
    return texels;
  }

 private:
  SDL_Renderer* renderer_;
  std::map<SDL_Texture*, Texels> read_;
  std::map<SDL_Texture*, std::set<uint64_t>> seen_;
};

struct FrameFloor {
  std::vector<engine::PlannedQuad> plan;
  double blendedPixels = 0, unblendedPixels = 0;
};

namespace floor_detail {

inline double areaOf(const engine::PlannedQuad& p) {
  const engine::Vec2 a = p.corners[1] - p.corners[0], b = p.corners[3] - p.corners[0];
  return std::fabs(double(a.x) * double(b.y) - double(a.y) * double(b.x));
}

// How many pixels of `clip` the blended quad `p` must blend: those whose
// centre it covers and where its filtered alpha (at its colour's opacity)
// is neither nothing nor, for normal blending, full.
inline long mustBlend(const engine::PlannedQuad& p, const engine::PixelRect& clip, TextureAlpha& alpha) {
  const engine::Vec2 c0 = p.corners[0], e1 = p.corners[1] - c0, e2 = p.corners[3] - c0;
  const double det = double(e1.x) * double(e2.y) - double(e1.y) * double(e2.x);
  if (std::fabs(det) < 1e-9) return 0;
  float x0 = c0.x, x1 = c0.x, y0 = c0.y, y1 = c0.y;
  for (const engine::Vec2& c : p.corners)
    x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
  const int px0 = std::max(clip.x, int(std::floor(x0))), px1 = std::min(clip.x + clip.width, int(std::ceil(x1)));
  const int py0 = std::max(clip.y, int(std::floor(y0))), py1 = std::min(clip.y + clip.height, int(std::ceil(y1)));
  platform::SdlPicturePlace place;
  const TextureAlpha::Texels* texels = nullptr;
  if (p.texture) {
    place = platform::sdlPlaceOf(p.texture);
    if (!place.texture) return 0;
    texels = &alpha.of(place.texture, *p.texture);
    if (texels->alpha.empty()) return 0;
  }
  const bool nearest = p.nearest && !place.shared;
  const double opacity = p.color.a / 255.0;
  long count = 0;
  for (int y = py0; y < py1; ++y) {
    for (int x = px0; x < px1; ++x) {
      const double dx = x + 0.5 - c0.x, dy = y + 0.5 - c0.y;
      const double s = (dx * e2.y - dy * e2.x) / det, t = (double(e1.x) * dy - double(e1.y) * dx) / det;
      if (s < 0 || s >= 1 || t < 0 || t >= 1) continue;
      double a = 255.0;
      if (texels) {
        const double u = p.uv[0].x + s * (p.uv[1].x - p.uv[0].x) + t * (p.uv[3].x - p.uv[0].x);
        const double v = p.uv[0].y + s * (p.uv[1].y - p.uv[0].y) + t * (p.uv[3].y - p.uv[0].y);
        const double tx = place.x + u * place.pixelWidth, ty = place.y + v * place.pixelHeight;
        if (nearest) {
          a = texels->at(int(std::floor(tx)), int(std::floor(ty)));
        } else {
          const double fx = tx - 0.5, fy = ty - 0.5;
          const int ix = int(std::floor(fx)), iy = int(std::floor(fy));
          const double wx = fx - ix, wy = fy - iy;
          a = (texels->at(ix, iy) * (1 - wx) + texels->at(ix + 1, iy) * wx) * (1 - wy) +
              (texels->at(ix, iy + 1) * (1 - wx) + texels->at(ix + 1, iy + 1) * wx) * wy;
        }
      }
      const double shown = a * opacity;
      if (shown >= 0.5 && (p.blend == engine::PlanBlend::Additive || shown < 254.5)) ++count;
    }
  }
  return count;
}

// The part of `p` from its bottom edge up to `share` of its height, with
// the same texture mapping.
inline engine::PlannedQuad strip(const engine::PlannedQuad& p, float share) {
  engine::PlannedQuad s = p;
  s.corners[3] = p.corners[0] + (p.corners[3] - p.corners[0]) * share;
  s.corners[2] = p.corners[1] + (p.corners[2] - p.corners[1]) * share;
  s.uv[3] = p.uv[0] + (p.uv[3] - p.uv[0]) * share;
  s.uv[2] = p.uv[1] + (p.uv[2] - p.uv[1]) * share;
  return s;
}

// `p` less the boxes of `covered`, into `out`.
inline void addUncovered(const engine::PlannedQuad& p, const std::vector<engine::PixelBox>& covered,
                         std::vector<engine::PlannedQuad>& out) {
  std::vector<engine::PlannedQuad> parts{p}, left;
  for (const engine::PixelBox& c : covered) {
    left.clear();
    for (const engine::PlannedQuad& part : parts) {
      const engine::PixelBox b = engine::boxOf(part);
      const float hx0 = std::clamp(c.x0, b.x0, b.x1), hx1 = std::clamp(c.x1, b.x0, b.x1);
      const float hy0 = std::clamp(c.y0, b.y0, b.y1), hy1 = std::clamp(c.y1, b.y0, b.y1);
      if (!(hx1 > hx0) || !(hy1 > hy0)) {
        left.push_back(part);
        continue;
      }
      const engine::PixelBox around[4] = {
          {b.x0, b.y0, b.x1, hy0}, {b.x0, hy1, b.x1, b.y1}, {b.x0, hy0, hx0, hy1}, {hx1, hy0, b.x1, hy1}};
      for (const engine::PixelBox& a : around)
        if (a.x1 > a.x0 && a.y1 > a.y0) left.push_back(engine::pieceOf(part, a));
    }
    parts.swap(left);
  }
  out.insert(out.end(), parts.begin(), parts.end());
}

}  // namespace floor_detail

// The floor of the frame `planned` (the engine's plan of it) within `clip`.
inline FrameFloor frameFloorOf(const std::vector<engine::PlannedQuad>& planned, const engine::PixelRect& clip,
                               TextureAlpha& alpha) {
  FrameFloor f;
  // Unblended, from the top down: each piece where no later one painted.
  std::vector<engine::PixelBox> covered;
  for (size_t k = planned.size(); k-- > 0;) {
    const engine::PlannedQuad& p = planned[k];
    if (p.blend != engine::PlanBlend::Opaque) continue;
    if (!engine::axisAligned(p)) {
      f.plan.push_back(p);
      continue;
    }
    floor_detail::addUncovered(p, covered, f.plan);
    covered.push_back(engine::boxOf(p));
  }
  for (const engine::PlannedQuad& p : f.plan) f.unblendedPixels += floor_detail::areaOf(p);
  for (const engine::PlannedQuad& p : planned) {
    const double area = floor_detail::areaOf(p);
    if (p.blend == engine::PlanBlend::Opaque) continue;
    const long n = floor_detail::mustBlend(p, clip, alpha);
    if (n == 0 || area <= 0) continue;
    f.plan.push_back(floor_detail::strip(p, float(std::min(1.0, double(n) / area))));
    f.blendedPixels += double(n);
  }
  return f;
}

}  // namespace bench
