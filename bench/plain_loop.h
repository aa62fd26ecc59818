// The plain SDL loop our renderer is measured against, written the way a
// careful engineer would write it on SDL's own defaults: one
// SDL_RenderGeometry call per visible quad (the same quads, vertices
// computed as ours are), each picture loaded by IMG_Load and
// SDL_CreateTextureFromSurface (so SDL blends what has an alpha channel and
// leaves an opaque JPEG unblended), additive where the quad asks for it,
// sampled nearest where a quad is drawn texel for pixel on whole pixels and
// linearly elsewhere; a fully transparent quad is not drawn. Also a way to
// wait until the GPU has drawn everything.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/draw_list.h"

namespace bench {

// Reads one pixel back, which waits for everything drawn so far.
inline void finishDrawing(SDL_Renderer* r) {
  Uint32 pixel = 0;
  SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
}

// A texture the plain loop draws, and the blending SDL gave it when it was made.
struct PlainTexture {
  SDL_Texture* texture = nullptr;
  SDL_BlendMode normal = SDL_BLENDMODE_BLEND;
};

// The plain loop's own pictures, one texture each, loaded from their files
// the plain SDL way. Pictures that are not files (text, embedded particle
// pictures) are drawn from the game's own texture, blended.
class PlainPictures {
 public:
  explicit PlainPictures(SDL_Renderer* r) : renderer_(r) {}
  ~PlainPictures() {
    for (auto& [name, t] : own_)
      if (t.texture) SDL_DestroyTexture(t.texture);
  }
  PlainPictures(const PlainPictures&) = delete;
  PlainPictures& operator=(const PlainPictures&) = delete;

  // Loads `path` as the picture `name` (once).
  void load(const std::string& name, const std::string& path) {
    if (own_.count(name)) return;
    PlainTexture t;
    if (SDL_Surface* s = IMG_Load(path.c_str())) {
      t.texture = SDL_CreateTextureFromSurface(renderer_, s);
      SDL_FreeSurface(s);
      if (t.texture) SDL_GetTextureBlendMode(t.texture, &t.normal);
    }
    own_[name] = t;
  }
  // The plain texture of `name`, or `fallback` blended.
  PlainTexture of(const std::string& name, SDL_Texture* fallback) const {
    auto it = own_.find(name);
    if (it != own_.end() && it->second.texture) return it->second;
    return {fallback, SDL_BLENDMODE_BLEND};
  }

 private:
  SDL_Renderer* renderer_;
  std::map<std::string, PlainTexture> own_;
};

// Whether the quad with these pixel corners (0 bottom-left, 1 bottom-right,
// 2 top-right, 3 top-left) shows `uv` of a `w` x `h` texture texel for
// pixel, axis-aligned, on whole pixels: there SDL's default nearest
// sampling shows the picture as it is.
inline bool drawnTexelForPixel(const SDL_Vertex v[4], int w, int h) {
  constexpr float e = 1e-3f;
  auto whole = [](float x) { return std::fabs(x - std::round(x)) < e; };
  const float across = v[1].position.x - v[0].position.x, up = v[0].position.y - v[3].position.y;
  const float tw = (v[1].tex_coord.x - v[0].tex_coord.x) * float(w);
  const float th = (v[0].tex_coord.y - v[3].tex_coord.y) * float(h);
  return std::fabs(v[0].position.y - v[1].position.y) < e && std::fabs(v[0].position.x - v[3].position.x) < e &&
         std::fabs(across - tw) < e && std::fabs(up - th) < e && whole(v[3].position.x) && whole(v[3].position.y) &&
         whole(v[1].position.x) && whole(v[1].position.y);
}

// The blending the plain loop draws `q` with (`t`: its texture, if any).
inline SDL_BlendMode plainBlendOf(const engine::DrawQuad& q, const PlainTexture& t) {
  if (q.blend == engine::BlendMode::Additive) return SDL_BLENDMODE_ADD;
  if (q.texture) return t.normal;
  return q.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

// The pixels the plain loop fills for `list`, blended and not.
struct PlainPixels {
  double blended = 0, unblended = 0;
};
inline PlainPixels plainPixelsOf(const engine::DrawList& list, const engine::Rect& vp, engine::Size design,
                                 const std::function<PlainTexture(const engine::DrawQuad&)>& textureOf) {
  const double kx = vp.size.width / design.width, ky = vp.size.height / design.height;
  PlainPixels px;
  for (const engine::DrawQuad& q : list.quads()) {
    if (q.color.a == 0) continue;
    const PlainTexture t = q.texture ? textureOf(q) : PlainTexture{};
    if (q.texture && !t.texture) continue;
    const engine::AffineTransform& m = q.transform;
    const double area = std::fabs(double(m.a) * double(m.d) - double(m.b) * double(m.c)) * double(q.size.width) *
                        double(q.size.height) * kx * ky;
    (plainBlendOf(q, t) == SDL_BLENDMODE_NONE ? px.unblended : px.blended) += area;
  }
  return px;
}

// Draws `list` quad by quad; each textured quad from the texture
// `textureOf` gives (skipped when it gives none).
inline void drawPlainQuads(SDL_Renderer* r, const engine::DrawList& list, const engine::Rect& vp, engine::Size design,
                           const std::function<PlainTexture(const engine::DrawQuad&)>& textureOf) {
  const float kx = vp.size.width / design.width, ky = vp.size.height / design.height;
  for (const engine::DrawQuad& q : list.quads()) {
    if (q.color.a == 0) continue;  // shows nothing
    const engine::Vec2 node[4] = {{0, 0}, {q.size.width, 0}, {q.size.width, q.size.height}, {0, q.size.height}};
    const SDL_FPoint uv[4] = {{q.u0, q.v1}, {q.u1, q.v1}, {q.u1, q.v0}, {q.u0, q.v0}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
      const engine::Vec2 p = q.transform.apply(node[i]);
      v[i] = {{vp.origin.x + p.x * kx, vp.origin.y + (design.height - p.y) * ky},
              {q.color.r, q.color.g, q.color.b, q.color.a},
              uv[i]};
    }
    SDL_Texture* t = nullptr;
    if (q.texture) {
      const PlainTexture plain = textureOf(q);
      t = plain.texture;
      if (!t) continue;
      SDL_SetTextureBlendMode(t, plainBlendOf(q, plain));
      int w = 0, h = 0;
      SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
      const SDL_ScaleMode want = drawnTexelForPixel(v, w, h) ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
      SDL_ScaleMode now = SDL_ScaleModeLinear;
      if (SDL_GetTextureScaleMode(t, &now) == 0 && now != want) {
        SDL_RenderFlush(r);  // what is queued keeps the filter it was drawn with
        SDL_SetTextureScaleMode(t, want);
      }
    } else {
      SDL_SetRenderDrawBlendMode(r, plainBlendOf(q, {}));
    }
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r, t, v, 4, idx, 6);
  }
}

}  // namespace bench
