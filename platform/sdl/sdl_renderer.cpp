#include "platform/sdl/sdl_renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

#include "engine/frame_areas.h"
#include "engine/log.h"
#include "engine/radial_sweep.h"
#include "engine/shown_part.h"
#include "platform/sdl/sdl_texture.h"

namespace platform {

namespace {

SDL_BlendMode toSdl(engine::BlendMode mode) {
  return mode == engine::BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

SDL_Color toSdl(engine::Color4B c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

SDL_Rect toSdl(const engine::PixelRect& r) { return SDL_Rect{r.x, r.y, r.width, r.height}; }

SDL_Texture* handleOf(engine::RenderTarget* target) {
  auto* t = dynamic_cast<SdlRenderTarget*>(target);
  return t ? t->handle() : nullptr;
}

}  // namespace

SdlRenderTarget::SdlRenderTarget(SDL_Texture* texture, int width, int height, std::shared_ptr<RendererLife> life)
    : texture_(texture), width_(width), height_(height), life_(std::move(life)) {}

SdlRenderTarget::~SdlRenderTarget() {
  if (texture_ && life_->alive) SDL_DestroyTexture(texture_);
}

SdlRenderer::SdlRenderer(std::shared_ptr<RendererLife> life) : life_(std::move(life)) {
  vertices_.reserve(4 * 1024);
  indices_.reserve(6 * 1024);
  SDL_RendererInfo info{};
  const bool known = SDL_GetRendererInfo(sdl(), &info) == 0;
  splitLargeQuads_ = known && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  // Where swaps are paced by vsync they stay whole: tear-free, and the GPU
  // fills for little. Without it (software GL) copying parts saves the CPU
  // the filling of whole frames.
  // A fullscreen window takes its screen's size after the back buffer was
  // made: a copy from that smaller buffer asks the X server for parts
  // outside it, which ends the program. Such a window swaps whole frames.
  SDL_Window* window = SDL_RenderGetWindow(sdl());
  const bool fullscreen = window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
  if (known && info.name && std::string_view(info.name) == "opengl" && SDL_GL_GetSwapInterval() == 0 && !fullscreen)
    windowCopy_ = WindowCopy::forCurrentContext();
}

void SdlRenderer::setViewport(const engine::Rect& pixelRect, engine::Size designSize) {
  flush();
  viewport_ = pixelRect;
  design_ = designSize;
  if (design_.width <= 0) design_.width = 1;
  if (design_.height <= 0) design_.height = 1;
  hasViewport_ = true;
  applyClip();
}

SDL_Rect SdlRenderer::viewportClip() const {
  return {int(std::lround(viewport_.origin.x)), int(std::lround(viewport_.origin.y)),
          int(std::lround(viewport_.size.width)), int(std::lround(viewport_.size.height))};
}

// Everything is clipped to the design area, so the borders of the show-all
// fit stay black whatever reaches beyond the design size.
void SdlRenderer::applyClip() {
  if (!hasViewport_) {
    SDL_RenderSetClipRect(sdl(), nullptr);
    return;
  }
  const SDL_Rect clip = viewportClip();
  SDL_RenderSetClipRect(sdl(), &clip);
}

SDL_Texture* SdlRenderer::frameHandle() const { return handleOf(frameTarget_); }

engine::PixelRect SdlRenderer::framePixels() const {
  if (frameTarget_) return {0, 0, frameTarget_->width(), frameTarget_->height()};
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(sdl(), &w, &h) != 0) return {};
  return {0, 0, w, h};
}

bool SdlRenderer::redrawsParts() const { return partsAllowed_ && !plain_ && (frameTarget_ || windowCopy_.available()); }

void SdlRenderer::limitTo(const std::vector<engine::PixelRect>& areas) {
  // Only over the frame last presented on the same target: anything else
  // (another frame target, a first frame) is drawn whole.
  if (!redrawsParts() || !shownKnown_ || shownOn_ != frameHandle()) return;
  const engine::PixelRect frame = framePixels();
  if (!frameTarget_ && windowSize_ != frame) return;
  flush();
  areas_.clear();
  for (const engine::PixelRect& a : areas)
    if (const engine::PixelRect cut = engine::intersection(a, frame); !cut.empty()) areas_.push_back(cut);
  limited_ = true;
}

SDL_FPoint SdlRenderer::toPixel(engine::Vec2 p) const {
  const float kx = viewport_.size.width / design_.width;
  const float ky = viewport_.size.height / design_.height;
  return {viewport_.origin.x + p.x * kx, viewport_.origin.y + (design_.height - p.y) * ky};
}

void SdlRenderer::clear(engine::Color4B color) {
  flush();
  SDL_Renderer* r = sdl();
  if (limited_) {
    // Each area as the whole clear would leave it: black, the design area in `color`.
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    const engine::PixelRect design = hasViewport_ ? engine::pixelsOf(viewport_) : engine::PixelRect{};
    const SDL_FRect inside{viewport_.origin.x, viewport_.origin.y, viewport_.size.width, viewport_.size.height};
    for (const engine::PixelRect& a : areas_) {
      const SDL_Rect area = toSdl(a);
      SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
      SDL_RenderFillRect(r, &area);
      if (!hasViewport_ || !(color.r || color.g || color.b) || engine::intersection(a, design).empty()) continue;
      SDL_SetRenderDrawColor(r, color.r, color.g, color.b, 255);
      SDL_RenderSetClipRect(r, &area);
      SDL_RenderFillRectF(r, &inside);
      SDL_RenderSetClipRect(r, nullptr);
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    applyClip();
    return;
  }
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  if (hasViewport_ && (color.r || color.g || color.b)) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, color.r, color.g, color.b, 255);
    SDL_FRect area{viewport_.origin.x, viewport_.origin.y, viewport_.size.width, viewport_.size.height};
    SDL_RenderFillRectF(r, &area);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  }
  applyClip();
}

void SdlRenderer::setBatch(SDL_Texture* texture, SDL_BlendMode blend, SDL_ScaleMode scale) {
  if (texture == batch_.texture && blend == batch_.blend && scale == batch_.scale) return;
  flush();
  batch_.texture = texture;
  batch_.blend = blend;
  batch_.scale = scale;
}

void SdlRenderer::addQuad(const SDL_FPoint corners[4], const SDL_FPoint uv[4], SDL_Color color, int texW, int texH) {
  if (!splitLargeQuads_ || texW <= 0 || texH <= 0) return addPiece(corners, uv, color);
  // Corners: 0 bottom-left, 1 bottom-right, 2 top-right, 3 top-left.
  auto length = [](SDL_FPoint a, SDL_FPoint b) { return std::hypot(b.x - a.x, b.y - a.y); };
  const float across = std::max({length(corners[0], corners[1]), std::fabs(uv[1].x - uv[0].x) * float(texW)});
  const float up = std::max({length(corners[0], corners[3]), std::fabs(uv[3].y - uv[0].y) * float(texH)});
  const int nx = std::clamp(int(std::ceil(across / kMaxSoftwarePiece)), 1, 64);
  const int ny = std::clamp(int(std::ceil(up / kMaxSoftwarePiece)), 1, 64);
  if (nx == 1 && ny == 1) return addPiece(corners, uv, color);
  // The quad is an affine image of a rectangle, so its pieces are exact.
  auto at = [](const SDL_FPoint q[4], float s, float t) {
    const SDL_FPoint bottom{q[0].x + (q[1].x - q[0].x) * s, q[0].y + (q[1].y - q[0].y) * s};
    const SDL_FPoint top{q[3].x + (q[2].x - q[3].x) * s, q[3].y + (q[2].y - q[3].y) * s};
    return SDL_FPoint{bottom.x + (top.x - bottom.x) * t, bottom.y + (top.y - bottom.y) * t};
  };
  for (int j = 0; j < ny; ++j) {
    const float t0 = float(j) / float(ny), t1 = float(j + 1) / float(ny);
    for (int i = 0; i < nx; ++i) {
      const float s0 = float(i) / float(nx), s1 = float(i + 1) / float(nx);
      const SDL_FPoint pc[4] = {at(corners, s0, t0), at(corners, s1, t0), at(corners, s1, t1), at(corners, s0, t1)};
      const SDL_FPoint pu[4] = {at(uv, s0, t0), at(uv, s1, t0), at(uv, s1, t1), at(uv, s0, t1)};
      addPiece(pc, pu, color);
    }
  }
}

void SdlRenderer::addPiece(const SDL_FPoint corners[4], const SDL_FPoint uv[4], SDL_Color color) {
  const int base = int(vertices_.size());
  for (int i = 0; i < 4; ++i) vertices_.push_back(SDL_Vertex{corners[i], color, uv[i]});
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void SdlRenderer::flush() {
  if (indices_.empty()) return;
  SDL_Renderer* r = sdl();
  if (batch_.texture) {
    SDL_SetTextureBlendMode(batch_.texture, batch_.blend);
    SDL_ScaleMode current = SDL_ScaleModeLinear;
    if (SDL_GetTextureScaleMode(batch_.texture, &current) == 0 && current != batch_.scale) {
      // The filter is the texture's own state: what SDL has queued with the
      // old one is drawn first.
      SDL_RenderFlush(r);
      SDL_SetTextureScaleMode(batch_.texture, batch_.scale);
    }
  } else {
    SDL_SetRenderDrawBlendMode(r, batch_.blend);
  }
  if (SDL_RenderGeometry(r, batch_.texture, vertices_.data(), int(vertices_.size()), indices_.data(),
                         int(indices_.size())) != 0) {
    static bool logged = false;
    if (!logged) engine::logLine(std::string("renderer: geometry refused: ") + SDL_GetError());
    logged = true;
  }
  ++geometryCalls_;
  vertices_.clear();
  indices_.clear();
}

// Drawn exactly as a texture of its own would be: pixel for texel, on whole
// pixels, not mirrored. Nearest sampling then gives the same pixels as
// linear, for less work.
bool SdlRenderer::isOneToOne(const SDL_FPoint corners[4], const SDL_FPoint uv[4], int texW, int texH) {
  constexpr float e = 1e-3f;
  auto whole = [](float v) { return std::fabs(v - std::round(v)) < e; };
  // Corners: 0 bottom-left, 1 bottom-right, 2 top-right, 3 top-left.
  if (std::fabs(corners[0].y - corners[1].y) > e || std::fabs(corners[0].x - corners[3].x) > e) return false;
  const float w = corners[1].x - corners[0].x, h = corners[0].y - corners[3].y;
  const float tw = (uv[1].x - uv[0].x) * float(texW), th = (uv[0].y - uv[3].y) * float(texH);
  return w > 0 && h > 0 && std::fabs(w - tw) < e && std::fabs(h - th) < e && whole(corners[3].x) &&
         whole(corners[3].y) && whole(corners[1].x) && whole(corners[1].y);
}

SDL_Rect SdlRenderer::hiddenUnderCover(const engine::DrawList& list) const {
  const auto& quads = list.quads();
  SDL_Rect best{0, 0, 0, 0};
  if (plain_ || !hasViewport_ || quads.size() < 2 || !engine::coversOpaquely(quads.front(), design_)) return best;
  const int clipX0 = int(std::ceil(viewport_.origin.x)), clipY0 = int(std::ceil(viewport_.origin.y));
  const int clipX1 = int(std::floor(viewport_.origin.x + viewport_.size.width));
  const int clipY1 = int(std::floor(viewport_.origin.y + viewport_.size.height));
  long bestArea = kMinHiddenPixels - 1;
  for (size_t i = 1; i < quads.size(); ++i) {
    const engine::DrawQuad& q = quads[i];
    if (!q.texture || q.color.a != 255 || q.blend != engine::BlendMode::Normal) continue;
    const engine::AffineTransform& m = q.transform;
    if (m.b != 0 || m.c != 0 || !(q.u1 > q.u0) || !(q.v1 > q.v0)) continue;  // turned, sheared or mirrored
    const engine::TexelRect core = q.texture->opaqueCore();
    if (core.width <= 0 || core.height <= 0) continue;
    const SdlPicturePlace place = sdlPlaceOf(q.texture);
    if (!place.texture) continue;
    // The part of the quad where the core lies, in node units, then in pixels.
    engine::QuadPart part;
    if (!engine::shownPart(q, core, place.pixelWidth, place.pixelHeight, part)) continue;
    const SDL_FPoint a = toPixel(m.apply({part.x0, part.y0})), b = toPixel(m.apply({part.x1, part.y1}));
    // Only pixels wholly inside it: their centres sample the core alone.
    const int left = std::max(clipX0, int(std::ceil(std::min(a.x, b.x))));
    const int right = std::min(clipX1, int(std::floor(std::max(a.x, b.x))));
    const int top = std::max(clipY0, int(std::ceil(std::min(a.y, b.y))));
    const int bottom = std::min(clipY1, int(std::floor(std::max(a.y, b.y))));
    if (right <= left || bottom <= top) continue;
    const long area = long(right - left) * long(bottom - top);
    if (area > bestArea) {
      bestArea = area;
      best = {left, top, right - left, bottom - top};
    }
  }
  return best;
}

void SdlRenderer::addAround(const SDL_FPoint corners[4], const SDL_FPoint uv[4], const SDL_Rect& hole, SDL_Color color,
                            int texW, int texH) {
  // Corners: 0 bottom-left, 1 bottom-right, 2 top-right, 3 top-left, each
  // possibly mirrored; texture coordinates are linear in x and in y.
  const float spanX = corners[1].x - corners[0].x, spanY = corners[3].y - corners[0].y;
  if (spanX == 0 || spanY == 0) return addQuad(corners, uv, color, texW, texH);
  auto uAt = [&](float x) { return uv[0].x + (x - corners[0].x) / spanX * (uv[1].x - uv[0].x); };
  auto vAt = [&](float y) { return uv[0].y + (y - corners[0].y) / spanY * (uv[3].y - uv[0].y); };
  const float left = std::min(corners[0].x, corners[1].x), right = std::max(corners[0].x, corners[1].x);
  const float top = std::min(corners[0].y, corners[3].y), bottom = std::max(corners[0].y, corners[3].y);
  const float hx0 = std::clamp(float(hole.x), left, right), hx1 = std::clamp(float(hole.x + hole.w), left, right);
  const float hy0 = std::clamp(float(hole.y), top, bottom), hy1 = std::clamp(float(hole.y + hole.h), top, bottom);
  const SDL_FRect pieces[4] = {{left, top, right, hy0},
                               {left, hy1, right, bottom},
                               {left, hy0, hx0, hy1},
                               {hx1, hy0, right, hy1}};  // x0, y0, x1, y1
  for (const SDL_FRect& p : pieces) {
    const float x0 = p.x, y0 = p.y, x1 = p.w, y1 = p.h;
    if (!(x1 > x0) || !(y1 > y0)) continue;
    const SDL_FPoint c[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
    const SDL_FPoint t[4] = {{uAt(x0), vAt(y1)}, {uAt(x1), vAt(y1)}, {uAt(x1), vAt(y0)}, {uAt(x0), vAt(y0)}};
    addQuad(c, t, color, texW, texH);
  }
}

void SdlRenderer::draw(const engine::DrawList& list) {
  if (!limited_) return drawList(list);
  // Each area drawn afresh under its own clip; they do not touch, so no
  // pixel is painted twice.
  const SDL_Rect design = hasViewport_ ? viewportClip() : SDL_Rect{0, 0, 1 << 20, 1 << 20};
  for (const engine::PixelRect& a : areas_) {
    const SDL_Rect area = toSdl(a);
    SDL_Rect clip;
    if (!SDL_IntersectRect(&area, &design, &clip)) continue;
    SDL_RenderSetClipRect(sdl(), &clip);
    drawList(list, &clip);
  }
  applyClip();
}

namespace {

// Whether the quad with these corners can paint a pixel of `area`.
bool reaches(const SDL_FPoint corners[4], const SDL_Rect& area) {
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, corners[i].x), x1 = std::max(x1, corners[i].x);
    y0 = std::min(y0, corners[i].y), y1 = std::max(y1, corners[i].y);
  }
  return x1 > float(area.x) && x0 < float(area.x + area.w) && y1 > float(area.y) && y0 < float(area.y + area.h);
}

}  // namespace

void SdlRenderer::drawList(const engine::DrawList& list, const SDL_Rect* within) {
  // What a later opaque picture hides of the background is not drawn.
  const SDL_Rect hidden = hiddenUnderCover(list);
  const engine::DrawQuad* background = hidden.w > 0 ? &list.quads().front() : nullptr;
  for (const engine::DrawQuad& asked : list.quads()) {
    if (asked.color.a == 0) continue;
    // Clipped to the design area, a quad wholly outside it draws nothing.
    if (hasViewport_ && !engine::showsInside(asked, design_)) continue;
    engine::DrawQuad q = asked;
    SdlPicturePlace place;
    if (q.texture) {
      place = sdlPlaceOf(q.texture);
      if (!place.texture) continue;  // an empty picture (no pixels to show)
      if (!plain_) {
        // Only the part that shows: a picture on an atlas page is never read beyond it.
        engine::QuadPart part;
        if (!engine::shownPart(q, q.texture->pixelRect(), place.pixelWidth, place.pixelHeight, part)) continue;
        q = engine::cutTo(q, part);
      }
    }
    const bool unblended =
        !plain_ && q.texture && q.texture->isOpaque() && q.color.a == 255 && q.blend == engine::BlendMode::Normal;
    const float w = q.size.width, h = q.size.height;
    // Node units: y up; texture coordinates: v down.
    const engine::Vec2 node[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    SDL_FPoint corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = toPixel(q.transform.apply(node[i]));
    if (within && !reaches(corners, *within)) continue;
    SDL_FPoint uv[4] = {{q.u0, q.v1}, {q.u1, q.v1}, {q.u1, q.v0}, {q.u0, q.v0}};
    if (place.shared) {
      // The picture's texture coordinates to the page's.
      for (SDL_FPoint& t : uv) {
        t.x = (float(place.x) + t.x * float(place.pixelWidth)) / float(place.textureWidth);
        t.y = (float(place.y) + t.y * float(place.pixelHeight)) / float(place.textureHeight);
      }
    }
    const bool nearest =
        !plain_ && q.texture && !place.shared && isOneToOne(corners, uv, place.textureWidth, place.textureHeight);
    setBatch(place.texture, unblended ? SDL_BLENDMODE_NONE : toSdl(q.blend),
             nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    if (&asked == background) {
      addAround(corners, uv, hidden, toSdl(q.color), place.textureWidth, place.textureHeight);
    } else {
      addQuad(corners, uv, toSdl(q.color), place.textureWidth, place.textureHeight);
    }
  }
  flush();
}

std::unique_ptr<engine::RenderTarget> SdlRenderer::createTarget(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  SDL_Texture* t = SDL_CreateTexture(sdl(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!t) {
    engine::logLine(std::string("renderer: cannot create an offscreen target: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return std::make_unique<SdlRenderTarget>(t, width, height, life_);
}

void SdlRenderer::bind(SDL_Texture* texture) {
  flush();
  SDL_SetRenderTarget(sdl(), texture);
  if (!texture && windowCopy_.available() && !windowSize_.empty() && windowSize_ != framePixels()) {
    // A window whose size changed: its back buffer takes the new size only
    // at a swap, so one is made (showing the last frame again) before the
    // frame is drawn, whole, into the new one.
    SDL_RenderPresent(sdl());
    windowSize_ = {};
  }
  // SDL resets the clip rectangle with the target.
  applyClip();
}

void SdlRenderer::setTarget(engine::RenderTarget* target) { bind(handleOf(target ? target : frameTarget_)); }

void SdlRenderer::setFrameTarget(engine::RenderTarget* target) {
  frameTarget_ = target;
  bind(handleOf(frameTarget_));
}

void SdlRenderer::drawTextureRegion(SDL_Texture* texture, int tw, int th, SDL_FRect src, SDL_FRect dst,
                                    SDL_Color color) {
  setBatch(texture, SDL_BLENDMODE_BLEND);
  const SDL_FPoint corners[4] = {
      {dst.x, dst.y + dst.h}, {dst.x + dst.w, dst.y + dst.h}, {dst.x + dst.w, dst.y}, {dst.x, dst.y}};
  const float w = static_cast<float>(tw), h = static_cast<float>(th);
  const float u0 = src.x / w, u1 = (src.x + src.w) / w, v0 = src.y / h, v1 = (src.y + src.h) / h;
  const SDL_FPoint uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
  addQuad(corners, uv, color, tw, th);
}

void SdlRenderer::drawTarget(engine::RenderTarget* target, uint8_t opacity) {
  SDL_Texture* t = handleOf(target);
  if (!t || opacity == 0) return;
  const float w = float(target->width()), h = float(target->height());
  drawTextureRegion(t, target->width(), target->height(), {0, 0, w, h}, {0, 0, w, h},
                    SDL_Color{255, 255, 255, opacity});
  flush();
}

void SdlRenderer::drawTargetRadial(engine::RenderTarget* target, float progress) {
  SDL_Texture* t = handleOf(target);
  if (!t || !(progress > 0.0f)) return;
  if (progress >= 1.0f) return drawTarget(target, 255);
  const float tw = float(target->width()), th = float(target->height());
  // The sector is centred on the design area and cut by the target's edges
  // (texture coordinates must stay inside it).
  const engine::Vec2 centre = hasViewport_ ? engine::Vec2{viewport_.origin.x + viewport_.size.width / 2,
                                                          viewport_.origin.y + viewport_.size.height / 2}
                                           : engine::Vec2{tw / 2, th / 2};
  const std::vector<engine::Vec2> fan = engine::radialSweepFan({tw, th}, centre, progress);

  setBatch(t, SDL_BLENDMODE_BLEND);
  const SDL_Color white{255, 255, 255, 255};
  const int base = int(vertices_.size());
  for (engine::Vec2 p : fan)
    vertices_.push_back(
        SDL_Vertex{{p.x, p.y}, white, {std::clamp(p.x / tw, 0.0f, 1.0f), std::clamp(p.y / th, 0.0f, 1.0f)}});
  for (size_t i = 0; i + 2 < fan.size(); ++i) {
    indices_.push_back(base);
    indices_.push_back(base + 1 + int(i));
    indices_.push_back(base + 2 + int(i));
  }
  flush();
}

void SdlRenderer::drawTargetColumns(engine::RenderTarget* target, int columns, float offset) {
  SDL_Texture* t = handleOf(target);
  if (!t) return;
  columns = std::max(columns, 1);
  const float tw = float(target->width()), th = float(target->height());
  const engine::Rect area = hasViewport_ ? viewport_ : engine::Rect(0, 0, tw, th);
  // `offset` is the slide as a fraction of the design area's height.
  const float shift = offset * area.size.height;
  const float colW = area.size.width / float(columns);
  for (int i = 0; i < columns; ++i) {
    const float x = area.origin.x + colW * float(i);
    const float dy = (i % 2 == 0) ? -shift : shift;  // even columns up, odd ones down
    drawTextureRegion(t, target->width(), target->height(), {x, 0, colW, th}, {x, dy, colW, th},
                      SDL_Color{255, 255, 255, 255});
  }
  flush();
}

void SdlRenderer::present() {
  flush();
  const bool limited = std::exchange(limited_, false);
  if (limited) ++framesInParts_;
  shownKnown_ = true;
  shownOn_ = frameHandle();
  if (frameTarget_) return;
  if (windowCopy_.available()) {
    // The back buffer is never swapped: it keeps this frame for the next.
    SDL_RenderFlush(sdl());
    const engine::PixelRect frame = framePixels();
    windowSize_ = frame;
    if (!limited) {
      windowCopy_.show(frame, frame.height);
    } else {
      for (const engine::PixelRect& a : areas_) windowCopy_.show(a, frame.height);
    }
  } else {
    SDL_RenderPresent(sdl());
  }
  ++presents_;
}

SurfacePtr SdlRenderer::readPixels(engine::RenderTarget* target) {
  flush();
  engine::RenderTarget* t = target ? target : frameTarget_;
  SDL_Renderer* r = sdl();
  int w = 0, h = 0;
  if (t) {
    w = t->width();
    h = t->height();
  } else if (SDL_GetRendererOutputSize(r, &w, &h) != 0) {
    return nullptr;
  }
  SDL_Texture* previous = SDL_GetRenderTarget(r);
  if (t) SDL_SetRenderTarget(r, handleOf(t));
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
  if (s && SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0) {
    engine::logLine(std::string("renderer: cannot read pixels: ") + SDL_GetError());
    s.reset();
  }
  if (t) {
    SDL_SetRenderTarget(r, previous);
    applyClip();
  }
  return s;
}

}  // namespace platform
