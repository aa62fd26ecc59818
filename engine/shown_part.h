// The part of a textured quad where its picture shows. A picture's
// transparent margins need not be drawn (Texture::pixelRect keeps what is
// inside them and the texels linear filtering reads there): a renderer draws
// only this part, which gives the same pixels with less to fill, the
// picture's logical size and anchor unchanged.
#pragma once

#include "engine/draw_list.h"

namespace engine {

// A rectangle of a quad's content in node units, (x0, y0)-(x1, y1) with y
// up, and the texture coordinates at its edges: u0 at x0, u1 at x1, v1 at
// y0 and v0 at y1 (v runs down).
struct QuadPart {
  float x0, y0, x1, y1;
  float u0, v0, u1, v1;
};

QuadPart wholePart(const DrawQuad& q);
// The part of `q` whose texture coordinates fall inside `shows`, in texels
// of a `texW` x `texH` picture; mirrored texture coordinates (u1 < u0)
// included. False when nothing of it shows.
bool shownPart(const DrawQuad& q, const TexelRect& shows, int texW, int texH, QuadPart& part);
// `q` cut down to `part`: it draws the pixels `q` draws there.
DrawQuad cutTo(const DrawQuad& q, const QuadPart& part);

}  // namespace engine
