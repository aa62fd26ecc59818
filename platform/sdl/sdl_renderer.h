// The engine's Renderer on SDL2's renderer API. Quads are drawn as geometry
// (two triangles each, full affine transforms), consecutive quads sharing a
// texture and blend mode in one SDL_RenderGeometry call. The same code draws
// into a window and into offscreen targets (transitions, screenshots,
// headless frames).
#pragma once

#include <memory>
#include <vector>

#include <SDL.h>

#include "engine/draw_list.h"
#include "engine/draw_plan.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_texture.h"
#include "platform/sdl/window_copy.h"

namespace platform {

// An SDL surface with its owner.
struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

class SdlRenderTarget : public engine::RenderTarget {
 public:
  SdlRenderTarget(SDL_Texture* texture, int width, int height, std::shared_ptr<RendererLife> life);
  ~SdlRenderTarget() override;
  SdlRenderTarget(const SdlRenderTarget&) = delete;
  SdlRenderTarget& operator=(const SdlRenderTarget&) = delete;
  int width() const override { return width_; }
  int height() const override { return height_; }
  SDL_Texture* handle() const { return texture_; }

 private:
  SDL_Texture* texture_;
  int width_, height_;
  std::shared_ptr<RendererLife> life_;
};

class SdlRenderer : public engine::Renderer {
 public:
  explicit SdlRenderer(std::shared_ptr<RendererLife> life);
  static constexpr float kMaxSoftwarePiece = 256.0f;

  void setViewport(const engine::Rect& pixelRect, engine::Size designSize) override;
  void clear(engine::Color4B color) override;
  void draw(const engine::DrawList& list) override;
  std::unique_ptr<engine::RenderTarget> createTarget(int width, int height) override;
  void setTarget(engine::RenderTarget* target) override;
  void drawTarget(engine::RenderTarget* target, uint8_t opacity) override;
  void drawTargetRadial(engine::RenderTarget* target, float progress) override;
  void drawTargetColumns(engine::RenderTarget* target, int columns, float offset) override;
  void present() override;
  // A target keeps its pixels, and so does a window shown by copying parts
  // of its back buffer (software GL without vsync, see WindowCopy): there a
  // frame is drawn and shown in parts. Elsewhere the window swaps whole frames.
  bool redrawsParts() const override;
  void limitTo(const std::vector<engine::PixelRect>& areas) override;
  // Off: every frame drawn and shown whole (for comparing the two).
  void allowParts(bool on) { partsAllowed_ = on; }
  // Whether the window is shown by copying parts of its back buffer.
  bool showsWindowInParts() const { return windowCopy_.available(); }

  // Where setTarget(nullptr) draws: nullptr for the window, or an offscreen
  // target that stands in for it (headless frames and screenshots). While
  // one is set, present() shows nothing.
  void setFrameTarget(engine::RenderTarget* target);
  engine::RenderTarget* frameTarget() const { return frameTarget_; }
  // The pixels of a target (nullptr: the current frame target) as an RGBA32
  // surface; empty when they cannot be read.
  SurfacePtr readPixels(engine::RenderTarget* target);

  // Plain drawing, the reference the optimised paths are compared with:
  // every picture blended, linearly filtered and drawn whole.
  void setPlainDrawing(bool on) { setPlanOptions(on ? engine::PlanOptions::plain() : engine::PlanOptions{}); }
  // Which savings the engine's plan makes (see engine/draw_plan.h).
  void setPlanOptions(const engine::PlanOptions& options);
  // What the plans drawn so far saved.
  const engine::PlanCounts& planCounts() const { return planner_.counts(); }
  // The planned quads of the last list drawn.
  const std::vector<engine::PlannedQuad>& lastPlan() const { return planned_; }
  // Draws quads planned elsewhere as they stand (benchmarks: a frame's
  // least work), under the current clip.
  void drawPlanned(const std::vector<engine::PlannedQuad>& planned);

  // SDL_RenderGeometry calls made so far (batching statistics).
  size_t geometryCalls() const { return geometryCalls_; }
  // Frames shown on the window so far, and of them (or of the frames drawn
  // into a frame target) those drawn and shown in parts.
  size_t presents() const { return presents_; }
  size_t framesInParts() const { return framesInParts_; }
  SDL_Renderer* sdl() const { return life_->renderer; }
  const std::shared_ptr<RendererLife>& life() const { return life_; }

 private:
  struct Batch {
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
  };
  void bind(SDL_Texture* texture);
  void applyClip();
  // The design area's clip, in whole pixels of the target.
  SDL_Rect viewportClip() const;
  // Where the frame is drawn now: the frame target's texture, or nullptr for the window.
  SDL_Texture* frameHandle() const;
  // The pixel size of what setTarget(nullptr) draws to.
  engine::PixelRect framePixels() const;
  // The list as the engine's plan has it drawn; `within`: only the quads
  // that reach these pixels (the clip is set).
  void drawList(const engine::DrawList& list, const engine::PixelRect* within = nullptr);
  engine::PlanView planView() const;
  // `texW`/`texH`: the texture's size in texels (0 for a filled quad).
  void addQuad(const SDL_FPoint corners[4], const SDL_FPoint uv[4], SDL_Color color, int texW = 0, int texH = 0);
  void addPiece(const SDL_FPoint corners[4], const SDL_FPoint uv[4], SDL_Color color);
  void flush();
  void setBatch(SDL_Texture* texture, SDL_BlendMode blend, SDL_ScaleMode scale = SDL_ScaleModeLinear);
  void drawTextureRegion(SDL_Texture* texture, int tw, int th, SDL_FRect src, SDL_FRect dst, SDL_Color color);

  std::shared_ptr<RendererLife> life_;
  engine::RenderTarget* frameTarget_ = nullptr;
  engine::Rect viewport_{0, 0, 1, 1};
  engine::Size design_{1, 1};
  bool hasViewport_ = false;
  Batch batch_;
  engine::DrawPlanner planner_;
  std::vector<engine::PlannedQuad> planned_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  size_t geometryCalls_ = 0;
  size_t presents_ = 0;
  size_t framesInParts_ = 0;
  // SDL's software renderer fails on textured triangles that are large both
  // on the target and in the texture; there, such quads go in pieces.
  bool splitLargeQuads_ = false;
  engine::PlanOptions options_;
  bool plain_ = false;  // every saving off
  // Partial frames: the window's copier when it has one, the areas the
  // current frame is limited to, and which frame target (nullptr: the
  // window) holds the last frame presented whole or in parts.
  WindowCopy windowCopy_;
  bool partsAllowed_ = true;
  bool limited_ = false;
  std::vector<engine::PixelRect> areas_;
  bool shownKnown_ = false;
  SDL_Texture* shownOn_ = nullptr;
  engine::PixelRect windowSize_;  // of its back buffer at the last present there (empty: not known)
};

}  // namespace platform
