// The plain SDL loop our renderer is measured against: one
// SDL_RenderGeometry call per quad, vertices computed as ours are, and a
// way to wait until the GPU has drawn everything.
#pragma once

#include <SDL.h>

#include <functional>

#include "engine/draw_list.h"

namespace bench {

// Reads one pixel back, which waits for everything drawn so far.
inline void finishDrawing(SDL_Renderer* r) {
  Uint32 pixel = 0;
  SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
}

// Draws `list` quad by quad, blended (additive where asked), each textured
// quad from the texture `textureOf` gives (skipped when it gives none).
inline void drawPlainQuads(SDL_Renderer* r, const engine::DrawList& list, const engine::Rect& vp, engine::Size design,
                           const std::function<SDL_Texture*(const engine::DrawQuad&)>& textureOf) {
  const float kx = vp.size.width / design.width, ky = vp.size.height / design.height;
  for (const engine::DrawQuad& q : list.quads()) {
    SDL_Texture* t = nullptr;
    const SDL_BlendMode blend = q.blend == engine::BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    if (q.texture) {
      t = textureOf(q);
      if (!t) continue;
      SDL_SetTextureBlendMode(t, blend);
    } else {
      SDL_SetRenderDrawBlendMode(r, blend);
    }
    const engine::Vec2 node[4] = {{0, 0}, {q.size.width, 0}, {q.size.width, q.size.height}, {0, q.size.height}};
    const SDL_FPoint uv[4] = {{q.u0, q.v1}, {q.u1, q.v1}, {q.u1, q.v0}, {q.u0, q.v0}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
      const engine::Vec2 p = q.transform.apply(node[i]);
      v[i] = {{vp.origin.x + p.x * kx, vp.origin.y + (design.height - p.y) * ky},
              {q.color.r, q.color.g, q.color.b, q.color.a},
              uv[i]};
    }
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r, t, v, 4, idx, 6);
  }
}

}  // namespace bench
