// The engine's Renderer on OpenGL ES 2 (WebGL 1 in a browser). Knows only
// the engine and GLES2: the backend makes a context current (EGL, a WebGL
// canvas) and then creates the renderer on it.
//
// Pixels are premultiplied: textures are stored premultiplied, the tint is
// premultiplied in the vertex shader, Normal blending is (1, 1 - srcA) and
// Additive adds the premultiplied colour and keeps the target's alpha. That
// gives the same colours as straight-alpha blending, without dark fringes
// where linear filtering meets transparent pixels.
//
// Consecutive quads sharing a texture, a blend state and a filter are one
// vertex upload and one draw call. A quad of an opaque texture at opacity
// 255 is drawn with blending off; a quad drawn at exactly one texel per
// pixel on whole pixels samples nearest; a quad whose picture has
// transparent margins is drawn only where it shows (identical pixels, less
// work each).
#pragma once

#include <GLES2/gl2.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/draw_list.h"
#include "engine/draw_plan.h"
#include "platform/gles/gles_context_life.h"
#include "platform/gles/gles_texture.h"
#include "platform/gles/rgba_image.h"

namespace platform {

// An offscreen target: a framebuffer object with a texture of its pixels.
// Made again, of the same size, on a context given back after a loss (its
// pixels are gone with the old one: whoever draws into it draws again).
class GlesRenderTarget : public engine::RenderTarget, public GlesContextObject {
 public:
  GlesRenderTarget(GLuint framebuffer, GLuint texture, int width, int height, std::shared_ptr<GlesContextLife> life);
  ~GlesRenderTarget() override;
  GlesRenderTarget(const GlesRenderTarget&) = delete;
  GlesRenderTarget& operator=(const GlesRenderTarget&) = delete;
  int width() const override { return width_; }
  int height() const override { return height_; }
  GLuint framebuffer() const { return framebuffer_; }
  GLuint texture() const { return texture_; }
  GLint& filterState() const { return filter_; }
  // Makes a framebuffer with a texture of width x height on the current
  // context and leaves framebuffer 0 bound; false (and a log line) when GL refuses.
  static bool make(int width, int height, GLuint& framebuffer, GLuint& texture);

 private:
  void forgetGl() override;
  void remakeGl() override;

  GLuint framebuffer_, texture_;
  mutable GLint filter_ = GL_LINEAR;
  int width_, height_;
  std::shared_ptr<GlesContextLife> life_;
};

class GlesRenderer : public engine::Renderer {
 public:
  // What the renderer did so far (batching and fast-path statistics).
  struct Stats {
    size_t drawCalls = 0;      // glDrawElements / glDrawArrays calls
    size_t opaqueQuads = 0;    // quads drawn with blending off
    size_t nearestQuads = 0;   // quads sampled nearest
    size_t trimmedQuads = 0;   // quads cut to the part where their picture shows
    size_t framesInParts = 0;  // frames drawn and presented only where they changed
  };
  // Which savings the engine's plan makes; all on by default. Off
  // (PlanOptions::plain()), every quad is drawn whole, blended and sampled
  // linearly (tests compare the two).
  using Options = engine::PlanOptions;
  // Quads in one draw call: their vertices must be addressable by 16-bit indices.
  static constexpr size_t kMaxQuadsPerCall = 65536 / 4;

  // Creates the renderer on the context current on this thread; nullptr
  // (and `error` says why) when its shaders or buffers cannot be made.
  static std::unique_ptr<GlesRenderer> create(std::string* error = nullptr);
  ~GlesRenderer() override;
  GlesRenderer(const GlesRenderer&) = delete;
  GlesRenderer& operator=(const GlesRenderer&) = delete;

  // ---- engine::Renderer
  void setViewport(const engine::Rect& pixelRect, engine::Size designSize) override;
  void clear(engine::Color4B color) override;
  void draw(const engine::DrawList& list) override;
  std::unique_ptr<engine::RenderTarget> createTarget(int width, int height) override;
  void setTarget(engine::RenderTarget* target) override;
  void drawTarget(engine::RenderTarget* target, uint8_t opacity) override;
  void drawTargetRadial(engine::RenderTarget* target, float progress) override;
  void drawTargetColumns(engine::RenderTarget* target, int columns, float offset) override;
  void present() override;
  // A frame target keeps its pixels, and so does a window whose backend
  // says so (a WebGL canvas with a preserved drawing buffer): there a frame
  // is drawn in parts (limitTo). Elsewhere frames are drawn whole.
  bool redrawsParts() const override;
  void limitTo(const std::vector<engine::PixelRect>& areas) override;

  // ---- for the backend
  // The window's framebuffer keeps what was drawn into it between frames.
  void setWindowKeepsPixels(bool on) { windowKeepsPixels_ = on; }
  // Copies `target` whole onto the window, unblended, and presents it (a
  // kept frame shown with one copy).
  void showTarget(engine::RenderTarget* target);
  // Off: every frame drawn whole (for comparing the two).
  void allowParts(bool on) { partsAllowed_ = on; }
  // The size in pixels of the window's framebuffer (framebuffer 0: the
  // canvas, the EGL window surface); call it again on every resize.
  void setWindowSize(int width, int height);
  // Called by present() when a frame was drawn to the window (not to a
  // frame target): where an EGL backend swaps buffers. A browser needs none.
  void setPresentHook(std::function<void()> hook) { presentHook_ = std::move(hook); }
  // Where setTarget(nullptr) draws: nullptr for the window, or an offscreen
  // target standing in for it (headless frames, screenshots). While one is
  // set, present() does not call the hook.
  void setFrameTarget(engine::RenderTarget* target);
  engine::RenderTarget* frameTarget() const { return frameTarget_; }
  // Uploads decoded pixels as a texture of this renderer's context, of
  // `density` pixels per unit; `again` gives them again on a restored
  // context, else the texture keeps a copy (see GlesTexture::fromImage).
  // `shared`: onto the renderer's atlas pages where it goes on one (small
  // pictures), else a texture of its own (text, by default).
  std::shared_ptr<GlesTexture> upload(const std::string& name, const RgbaImage& image, int density = 1,
                                      GlesTexture::Decoder again = {}, bool shared = false) const;
  // A picture of width x height units decoded when first drawn (see
  // GlesTexture::deferred), onto the atlas pages where it goes on one.
  std::shared_ptr<GlesTexture> deferred(const std::string& name, int width, int height, GlesTexture::Decoder decode,
                                        int density = 1) const;
  // Off: pictures made from now on keep a texture each (for comparing).
  void useAtlas(bool on) { useAtlas_ = on; }
  // Atlas pages made so far.
  size_t atlasPages() const { return atlas_->pagesMade(); }
  // The pixels of a target (nullptr: the frame target, else the window),
  // rows from the top; empty when they cannot be read.
  RgbaImage readPixels(engine::RenderTarget* target = nullptr);
  // The context is gone (a lost WebGL context, a destroyed EGL context):
  // nothing of it is touched any more, here or by its textures and targets,
  // and every name made on it is forgotten. Nothing is drawn until
  // contextRestored().
  void contextLost();
  // A new context (the lost one given back) is current: the renderer's own
  // objects and every live target are made again on it, and every texture
  // uploads itself again when next drawn. False (and `error`) when the
  // renderer cannot start on it; it then stays lost.
  bool contextRestored(std::string* error = nullptr);
  bool contextAlive() const { return life_->alive; }

  const Stats& stats() const { return stats_; }
  // What the plans drawn so far saved.
  const engine::PlanCounts& planCounts() const { return planner_.counts(); }
  void setOptions(Options options);
  const std::shared_ptr<GlesContextLife>& life() const { return life_; }
  // The largest texture side the driver takes.
  int maxTextureSize() const { return maxTextureSize_; }

 private:
  GlesRenderer();
  bool init(std::string* error);
  // The program, the buffers and the white texel on the current context.
  bool makeGlObjects(std::string* error);
  void deleteGlObjects();

  // The blend state of a run: blending off, normal or additive.
  enum class Blend : uint8_t { Opaque, Normal, Additive };
  struct Vertex {
    float x, y;          // target pixels, origin top-left
    float u, v;          // texture coordinates
    uint8_t r, g, b, a;  // straight-alpha tint
  };
  struct Run {
    GLuint texture = 0;
    Blend blend = Blend::Normal;
    GLint filter = GL_LINEAR;
    GLint* filterState = nullptr;  // the texture's or target's current filter
    bool operator==(const Run& o) const { return texture == o.texture && blend == o.blend && filter == o.filter; }
  };

  // The atlas new pictures go on, or nullptr.
  std::shared_ptr<GlesAtlas> pages() const;
  // False (and a log line) when a picture of `side` texels is beyond the driver's limit.
  bool fitsGpu(const std::string& name, long side) const;
  void setRun(const Run& run);
  void addQuad(const engine::Vec2 corners[4], const engine::Vec2 uv[4], engine::Color4B color);
  void flush();
  void bindFramebuffer(engine::RenderTarget* target);
  void applyScissor();
  void scissorTo(const engine::PixelRect& pixels);
  // The list as the engine's plan has it drawn; `within`: only what reaches it.
  void drawPlanned(const engine::DrawList& list, const engine::PixelRect* within);
  // Draws the columns x..x+w of a target shifted by (0, dy) pixels.
  void drawTargetRegion(GlesRenderTarget* target, float x, float w, float dy, uint8_t opacity);
  Run targetRun(GlesRenderTarget* target, GLint filter) const;

  std::shared_ptr<GlesContextLife> life_;
  std::shared_ptr<GlesAtlas> atlas_;
  bool useAtlas_ = true;
  Options options_;
  Stats stats_;
  std::function<void()> presentHook_;
  engine::RenderTarget* frameTarget_ = nullptr;
  int windowWidth_ = 1, windowHeight_ = 1;
  GLuint boundFramebuffer_ = 0;
  int boundWidth_ = 1, boundHeight_ = 1;
  engine::Rect viewport_{0, 0, 1, 1};
  engine::Size design_{1, 1};
  bool hasViewport_ = false;
  int maxTextureSize_ = 0;

  GLuint program_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, white_ = 0;
  // The blend state and position scale last set (none: unknown).
  std::optional<Blend> blendSet_;
  std::array<float, 2> scaleSet_{0, 0};
  GLint whiteFilter_ = GL_NEAREST;
  GLint positionScale_ = -1;
  // Partial frames: which frame target (nullptr: the window) of what size
  // holds the frame last presented, and the areas the current one is limited to.
  bool partsAllowed_ = true, windowKeepsPixels_ = false;
  bool limited_ = false, shownKnown_ = false;
  engine::RenderTarget* shownOn_ = nullptr;
  engine::PixelRect shownSize_;
  std::vector<engine::PixelRect> areas_;
  engine::DrawPlanner planner_;
  std::vector<engine::PlannedQuad> planned_;
  Run run_;
  bool runFan_ = false;  // the pending vertices are one triangle fan, not quads
  std::vector<Vertex> vertices_;
};

}  // namespace platform
