// The renderers' pixel cases, free of any test framework and of any window
// system, so that one table runs against the SDL renderer and the GLES2
// renderer natively (gles_render_test.cpp: SDL's offscreen display, EGL)
// and in a browser (on WebGL). Each case draws through the engine's
// director into offscreen targets, reads the pixels back and reports what
// differed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "engine/draw_plan.h"
#include "platform/gles/rgba_image.h"

namespace platform {
class GlesRenderer;
}

namespace gles_cases {

// What a case needs of the renderer it runs against.
class CaseRenderer {
 public:
  virtual ~CaseRenderer() = default;
  virtual engine::Renderer& renderer() = 0;
  // A texture of `image` (straight alpha, rows from the top), `density`
  // pixels a unit; nullptr when refused. `shared`: as a picture file is,
  // onto the renderer's atlas pages where it goes on one.
  virtual std::shared_ptr<engine::Texture> upload(const std::string& name, const platform::RgbaImage& image,
                                                  int density = 1, bool shared = false) = 0;
  // Where setTarget(nullptr) draws (nullptr: the window).
  virtual void setFrameTarget(engine::RenderTarget* target) = 0;
  // The pixels of a target, rows from the top; empty when they cannot be read.
  virtual platform::RgbaImage readPixels(engine::RenderTarget* target) = 0;
  virtual void setOptions(const engine::PlanOptions& options) = 0;
  virtual engine::PlanCounts planCounts() const = 0;
  virtual size_t drawCalls() const = 0;
  // The most quads one draw call takes (0: no limit).
  virtual size_t maxQuadsPerCall() const = 0;
  // The GLES2 renderer, for the cases of its own (pictures decoded when
  // first drawn, uploads it refuses); nullptr for another renderer.
  virtual platform::GlesRenderer* gles() { return nullptr; }
};

struct CaseResult {
  std::string name;
  bool passed = false;
  std::string message;  // every failed check, one a line; empty when passed
};

// The names of the cases, in table order: those of every renderer, and
// with `glesCases` those of the GLES2 renderer alone too.
std::vector<std::string> caseNames(bool glesCases = true);
// Runs one case on `renderer`, whose context is current. The director is
// reset before and after, and the renderer's options restored. An unknown
// name, or a case that does not apply to the renderer, fails.
CaseResult runCase(CaseRenderer& renderer, const std::string& name);
// Every case that applies, in table order.
std::vector<CaseResult> runAllCases(CaseRenderer& renderer);

// The GLES2 renderer as a case renderer.
std::unique_ptr<CaseRenderer> glesCaseRenderer(platform::GlesRenderer& renderer);

}  // namespace gles_cases
