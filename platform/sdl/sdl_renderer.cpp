/*
 * Draws the engine's draw lists through SDL. The planner turns a list into quads, which gather in
 * one batch of vertices and indices; a change of texture, blend or filter, or the end of a drawing
 * call, sends the batch to SDL. Changes of viewport, target or options flush first, since waiting
 * geometry belongs to the old state. present() records which frame was shown and where, and
 * limitTo() relies on that to let the following clear, draw and present touch only the areas that
 * changed. Offscreen targets can be laid over the frame whole, as a sector or in columns.
 */
#include "platform/sdl/sdl_renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

#include "engine/frame_areas.h"
#include "engine/log.h"
#include "engine/radial_sweep.h"
#include "engine/split_columns.h"
#include "platform/sdl/sdl_texture.h"

namespace platform {

namespace {

SDL_Color toSdl(engine::Color4B c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

SDL_Rect toSdl(const engine::PixelRect& r) { return SDL_Rect{r.x, r.y, r.width, r.height}; }

// Null for no target, and for a target that is not an SdlRenderTarget. SDL takes a null target to
// mean the window, so bind() can pass the result straight on.
SDL_Texture* handleOf(engine::RenderTarget* target) {
  auto* t = dynamic_cast<SdlRenderTarget*>(target);
  return t ? t->handle() : nullptr;
}

}  // namespace

SdlRenderTarget::SdlRenderTarget(SDL_Texture* texture, int width, int height, std::shared_ptr<RendererLife> life)
    : texture_(texture), width_(width), height_(height), life_(std::move(life)) {}

// Destroying the SDL renderer frees its textures too, so a target that outlives it must leave its
// handle alone.
SdlRenderTarget::~SdlRenderTarget() {
  if (texture_ && life_->alive) SDL_DestroyTexture(texture_);
}

SdlRenderer::SdlRenderer(std::shared_ptr<RendererLife> life) : life_(std::move(life)) {
  // Room for 1024 quads of 4 vertices and 6 indices. flush() clears the vectors but keeps their
  // capacity, so later batches reuse it.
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
  // SDL's desktop fullscreen flag includes this bit, so the test covers both kinds of fullscreen.
  const bool fullscreen = window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
  if (known && info.name && std::string_view(info.name) == "opengl" && SDL_GL_GetSwapInterval() == 0 && !fullscreen)
    windowCopy_ = WindowCopy::forCurrentContext();
}

void SdlRenderer::setViewport(const engine::Rect& pixelRect, engine::Size designSize) {
  flush();
  viewport_ = pixelRect;
  design_ = designSize;
  // A design size of zero or less becomes 1, so that a scale worked out from it does not divide by
  // zero.
  if (design_.width <= 0) design_.width = 1;
  if (design_.height <= 0) design_.height = 1;
  hasViewport_ = true;
  applyClip();
}

// Taken from the same PlanView that the planner is given, so clipping and planning agree on the
// design area.
SDL_Rect SdlRenderer::viewportClip() const { return toSdl(planView().clip()); }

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

// The whole frame: the frame target if one is set, otherwise the renderer's output. When SDL
// cannot tell the size, the result is a default rectangle.
engine::PixelRect SdlRenderer::framePixels() const {
  if (frameTarget_) return {0, 0, frameTarget_->width(), frameTarget_->height()};
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(sdl(), &w, &h) != 0) return {};
  return {0, 0, w, h};
}

void SdlRenderer::setPlanOptions(const engine::PlanOptions& options) {
  flush();
  options_ = options;
  // The plain options also turn off partial redraws, through redrawsParts().
  plain_ = options == engine::PlanOptions::plain();
}

// Parts can be redrawn only where the last frame's pixels survive: in a frame target, or in a
// window whose back buffer is copied out rather than swapped.
bool SdlRenderer::redrawsParts() const { return partsAllowed_ && !plain_ && (frameTarget_ || windowCopy_.available()); }

void SdlRenderer::limitTo(const std::vector<engine::PixelRect>& areas) {
  // Only over the frame last presented on the same target: anything else
  // (another frame target, a first frame) is drawn whole.
  if (!redrawsParts() || !shownKnown_ || shownOn_ != frameHandle()) return;
  const engine::PixelRect frame = framePixels();
  // The window has changed size since the last present, so the old pixels do not fit the new
  // frame.
  if (!frameTarget_ && windowSize_ != frame) return;
  flush();
  areas_.clear();
  for (const engine::PixelRect& a : areas)
    if (const engine::PixelRect cut = engine::intersection(a, frame); !cut.empty()) areas_.push_back(cut);
  // Set even when no area is left: clear() and draw() then paint nothing, and the last frame stays
  // as it is.
  limited_ = true;
}

void SdlRenderer::clear(engine::Color4B color) {
  flush();
  SDL_Renderer* r = sdl();
  if (limited_) {
    // Each area as the whole clear would leave it: black, the design area in `color`.
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    const engine::PixelRect design = hasViewport_ ? engine::pixelsOf(viewport_) : engine::PixelRect{};
    // The fill uses the exact viewport, cut by the area's clip, so its edges land as they would in
    // a whole clear. The whole-pixel `design` only serves to skip areas that lie on the border.
    const SDL_FRect inside{viewport_.origin.x, viewport_.origin.y, viewport_.size.width, viewport_.size.height};
    for (const engine::PixelRect& a : areas_) {
      const SDL_Rect area = toSdl(a);
      SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
      SDL_RenderFillRect(r, &area);
      if (!hasViewport_ || !(color.r || color.g || color.b) || engine::intersection(a, design).empty()) continue;
      SDL_SetRenderDrawColor(r, color.r, color.g, color.b, 255);
      // The fill covers the entire design area; without this clip it would wipe pixels outside the
      // area that are not drawn again.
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
  // A black design area needs no second fill. The colour's alpha is not used: the fill has alpha
  // 255, so a cleared frame is opaque.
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
  // Must run before batch_ changes, because flush() draws the waiting quads with the state stored
  // there.
  flush();
  batch_.texture = texture;
  batch_.blend = blend;
  batch_.scale = scale;
}

// With the software renderer, cuts a large quad into a grid of smaller ones. Other renderers, and
// quads without a texture size, get the quad in one piece.
void SdlRenderer::addQuad(const SDL_FPoint corners[4], const SDL_FPoint uv[4], SDL_Color color, int texW, int texH) {
  if (!splitLargeQuads_ || texW <= 0 || texH <= 0) return addPiece(corners, uv, color);
  // Corners: 0 bottom-left, 1 bottom-right, 2 top-right, 3 top-left.
  auto length = [](SDL_FPoint a, SDL_FPoint b) { return std::hypot(b.x - a.x, b.y - a.y); };
  // Each direction counts the longer of its length on screen and the texels it spans, so a big
  // picture drawn small is split as well.
  const float across = std::max({length(corners[0], corners[1]), std::fabs(uv[1].x - uv[0].x) * float(texW)});
  const float up = std::max({length(corners[0], corners[3]), std::fabs(uv[3].y - uv[0].y) * float(texH)});
  // An extent of 2.5 times the limit gives 3 pieces. A quad of no size still gives 1, and above 64
  // the pieces grow instead of their number.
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
      // The right edge of one piece and the left edge of the next come from the same fraction, so
      // neighbours share exact corners and leave no gap.
      const float s0 = float(i) / float(nx), s1 = float(i + 1) / float(nx);
      const SDL_FPoint pc[4] = {at(corners, s0, t0), at(corners, s1, t0), at(corners, s1, t1), at(corners, s0, t1)};
      const SDL_FPoint pu[4] = {at(uv, s0, t0), at(uv, s1, t0), at(uv, s1, t1), at(uv, s0, t1)};
      addPiece(pc, pu, color);
    }
  }
}

// Two triangles sharing the diagonal from corner 0 to corner 2. With 8 vertices already waiting,
// the indices added are 8, 9, 10 and 8, 10, 11.
void SdlRenderer::addPiece(const SDL_FPoint corners[4], const SDL_FPoint uv[4], SDL_Color color) {
  const int base = int(vertices_.size());
  for (int i = 0; i < 4; ++i) vertices_.push_back(SDL_Vertex{corners[i], color, uv[i]});
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void SdlRenderer::flush() {
  if (indices_.empty()) return;
  SDL_Renderer* r = sdl();
  // SDL_RenderGeometry takes the blend mode from the texture, or from the renderer's draw state
  // when there is no texture.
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
  // Cleared even after a refusal, so that geometry SDL will not take is not sent again with the
  // next batch.
  vertices_.clear();
  indices_.clear();
}

void SdlRenderer::draw(const engine::DrawList& list) {
  if (!limited_) return drawList(list);
  // Each area drawn afresh under its own clip; they do not touch, so no
  // pixel is painted twice.
  const SDL_Rect design = hasViewport_ ? viewportClip() : SDL_Rect{0, 0, 1 << 20, 1 << 20};
  for (const engine::PixelRect& a : areas_) {
    const SDL_Rect area = toSdl(a);
    SDL_Rect clip;
    // An area wholly on the border shows nothing of the list; clear() has already made it black.
    if (!SDL_IntersectRect(&area, &design, &clip)) continue;
    // drawList() ends with a flush, so this area's geometry is sent before the clip moves on to
    // the next one.
    SDL_RenderSetClipRect(sdl(), &clip);
    const engine::PixelRect within{clip.x, clip.y, clip.w, clip.h};
    drawList(list, &within);
  }
  applyClip();
}

engine::PlanView SdlRenderer::planView() const { return {viewport_, design_, hasViewport_}; }

void SdlRenderer::drawList(const engine::DrawList& list, const engine::PixelRect* within) {
  // The callback tells the planner each picture's size in texels, and names the texture only if it
  // is a page shared by several pictures. A picture without a texture gives an empty answer.
  planner_.plan(
      list, planView(), options_,
      [](const engine::Texture& t) {
        const SdlPicturePlace place = sdlPlaceOf(&t);
        return place.texture
                   ? engine::PictureTexels{place.pixelWidth, place.pixelHeight, place.shared ? place.texture : nullptr}
                   : engine::PictureTexels{};
      },
      planned_, within);
  drawPlanned(planned_);
}

void SdlRenderer::drawPlanned(const std::vector<engine::PlannedQuad>& planned) {
  for (const engine::PlannedQuad& p : planned) {
    SdlPicturePlace place;
    // A quad without a picture keeps the default place, whose null texture makes the batch plain
    // colour.
    if (p.texture) place = sdlPlaceOf(p.texture);
    SDL_FPoint corners[4], uv[4];
    for (int i = 0; i < 4; ++i) {
      corners[i] = {p.corners[i].x, p.corners[i].y};
      uv[i] = {p.uv[i].x, p.uv[i].y};
      if (place.shared) {
        // The picture's texture coordinates to the page's.
        const engine::Vec2 on =
            engine::AtlasPlace{place.x, place.y, place.pixelWidth, place.pixelHeight, place.textureWidth}.pageUv(
                p.uv[i]);
        uv[i] = {on.x, on.y};
      }
    }
    const bool nearest = engine::AtlasRules::samplesNearest(p.nearest, place.shared);
    const SDL_BlendMode blend = p.blend == engine::PlanBlend::Opaque     ? SDL_BLENDMODE_NONE
                                : p.blend == engine::PlanBlend::Additive ? SDL_BLENDMODE_ADD
                                                                         : SDL_BLENDMODE_BLEND;
    // Comes before addQuad(): a change of state flushes, and a quad added earlier would go out
    // with the previous quad's texture and blend.
    setBatch(place.texture, blend, nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    addQuad(corners, uv, toSdl(p.color), place.textureWidth, place.textureHeight);
  }
  flush();
}

std::unique_ptr<engine::RenderTarget> SdlRenderer::createTarget(int width, int height) {
  // SDL refuses a texture with no width or height, so the smallest target is 1 by 1.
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
  // Waiting geometry was meant for the old target and has to reach it before the switch.
  flush();
  SDL_SetRenderTarget(sdl(), texture);
  if (!texture && windowCopy_.available() && !windowSize_.empty() && windowSize_ != framePixels()) {
    // A window whose size changed: its back buffer takes the new size only
    // at a swap, so one is made (showing the last frame again) before the
    // frame is drawn, whole, into the new one.
    SDL_RenderPresent(sdl());
    // Forgetting the size keeps this swap from being repeated at the next bind, and makes
    // limitTo() refuse parts until present() has recorded the new size.
    windowSize_ = {};
  }
  // SDL resets the clip rectangle with the target.
  applyClip();
}

// Null goes back to the frame's own target, which is the window only while no frame target is set.
void SdlRenderer::setTarget(engine::RenderTarget* target) { bind(handleOf(target ? target : frameTarget_)); }

void SdlRenderer::setFrameTarget(engine::RenderTarget* target) {
  // Only the pointer is kept, so the target has to stay alive until another one, or null, is set
  // here.
  frameTarget_ = target;
  bind(handleOf(frameTarget_));
}

void SdlRenderer::drawTextureRegion(SDL_Texture* texture, int tw, int th, SDL_FRect src, SDL_FRect dst,
                                    SDL_Color color) {
  // `src` is in texels and `dst` in target pixels, with y downwards in both. The corners start at
  // the bottom left, which is why v1 comes first. In a texture 256 wide, a region at x = 64 of
  // width 128 runs from u = 0.25 to 0.75.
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
  // The batch holds only the raw texture handle. Sending it now lets the caller redraw or release
  // the target straight after the call.
  flush();
}

void SdlRenderer::drawTargetRadial(engine::RenderTarget* target, float progress) {
  SDL_Texture* t = handleOf(target);
  // Written as a negation so that a NaN progress draws nothing too.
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
  // Read after setBatch(), whose flush may have emptied the vertices; an earlier value could point
  // past the end of the new batch.
  const int base = int(vertices_.size());
  // Each point samples the target at its own position, so the picture stands still while the
  // sector opens. The clamp takes up rounding at the edges.
  for (engine::Vec2 p : fan)
    vertices_.push_back(
        SDL_Vertex{{p.x, p.y}, white, {std::clamp(p.x / tw, 0.0f, 1.0f), std::clamp(p.y / th, 0.0f, 1.0f)}});
  // The triangles all share the first point: 5 points give 0-1-2, 0-2-3 and 0-3-4. Adding 2 to i,
  // rather than taking 2 from the size, keeps a fan of fewer than 2 points from wrapping round.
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
  const float tw = float(target->width()), th = float(target->height());
  const engine::Rect area = hasViewport_ ? viewport_ : engine::Rect(0, 0, tw, th);
  // Each strip keeps its x and full height and is only shifted by its dy. The strips have the same
  // batch state, so they gather and go out together in the flush below.
  for (const engine::ColumnStrip& c : engine::splitColumns(area, columns, offset))
    drawTextureRegion(t, target->width(), target->height(), {c.x, 0, c.width, th}, {c.x, c.dy, c.width, th},
                      SDL_Color{255, 255, 255, 255});
  flush();
}

void SdlRenderer::present() {
  flush();
  // The limit holds for one frame: unless limitTo() is called again, the next one is drawn whole.
  const bool limited = std::exchange(limited_, false);
  if (limited) ++framesInParts_;
  shownKnown_ = true;
  shownOn_ = frameHandle();
  // A frame target keeps its pixels without a swap, so recording the frame is enough; nothing
  // reaches the window and presents_ does not count it.
  if (frameTarget_) return;
  if (windowCopy_.available()) {
    // The back buffer is never swapped: it keeps this frame for the next.
    SDL_RenderFlush(sdl());
    const engine::PixelRect frame = framePixels();
    windowSize_ = frame;
    // After a limited frame only the redrawn areas are copied, since the rest of the window
    // already shows the same pixels.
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
  // Sends the waiting quads first, so that the picture read back includes them.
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
  // SDL reads from the target that is bound, so `t` is bound for the read and the earlier target
  // restored afterwards, together with the clip that the switch resets.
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
  // Null when the surface could not be made or the read was refused; the caller has to check.
  return s;
}

}  // namespace platform
