// The GLES2 renderer (platform/gles) on Mesa's headless EGL drawing each of
// the game's screens: its fast paths (opaque pictures unblended, nearest at
// 1:1, transparent margins not drawn) against the plain path (everything
// blended, linear, whole), interleaved frame by frame, each frame waited
// for (glFinish). The desktop's SDL renderer draws the same screens first,
// on its offscreen OpenGL display in the same process (one display at a
// time), for scale. Prints per screen the quads, draw calls and fast-path
// quads of one frame, the times per frame and the ratios.
#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/layer.h"
#include "game_screens.h"
#include "platform/gles/egl_context.h"
#include "platform/gles/gles_renderer.h"
#include "platform/sdl/gles_decoders.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_font_renderer.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_texture_source.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFrames = 60;

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Median ms per frame of each screen on the SDL renderer; empty without a display.
std::vector<double> sdlFrameTimes() {
  platform::DisplayOptions o;
  o.headless = true;
  std::string error;
  auto display = platform::SdlDisplay::open(o, &error);
  if (!display) return {};
  platform::SdlRenderer renderer(display->life());
  platform::SdlTextureSource pictures(display->life());
  platform::SdlFontRenderer text(display->life());
  std::vector<double> medians;
  for (const gles_cases::GameScreen& s : gles_cases::gameScreens()) {
    gles_cases::stageGameScreen(s, pictures, text);
    auto frame = renderer.createTarget(s.width, s.height);
    renderer.setFrameTarget(frame.get());
    auto drawOne = [&] {
      const auto start = Clock::now();
      engine::Director::get().drawFrame(renderer);
      Uint32 pixel = 0;  // waits until it is drawn
      SDL_Rect one{0, 0, 1, 1};
      SDL_RenderReadPixels(renderer.sdl(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
      return msSince(start);
    };
    drawOne();
    std::vector<double> ms;
    for (int i = 0; i < kFrames; ++i) ms.push_back(drawOne());
    renderer.setFrameTarget(nullptr);
    medians.push_back(median(ms));
  }
  gles_cases::endGameScreens();
  return medians;
}

}  // namespace

int main() {
  const std::vector<double> sdl = sdlFrameTimes();
  std::string error;
  auto context = platform::EglContext::openHeadless(&error);
  auto renderer = context ? platform::GlesRenderer::create(&error) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "gles_bench: no headless GLES2: %s\n", error.c_str());
    return 1;
  }
  std::printf("gles_bench: GLES2 on %s, %d frames a path, medians, each frame waited for\n\n",
              context->rendererName().c_str(), kFrames);
  std::printf("%-26s %6s %6s %7s %8s %8s %8s %9s %8s %11s %9s\n", "screen", "quads", "calls", "opaque", "nearest",
              "trimmed", "SDL ms", "plain ms", "fast ms", "fast/plain", "fast/SDL");
  platform::SdlGlesPictures pictures(*renderer);
  platform::SdlGlesText text(*renderer);
  const platform::GlesRenderer::Options plain{false, false, false}, fast{};
  double worst = 0, worstSdl = 0;
  for (size_t n = 0; n < gles_cases::gameScreens().size(); ++n) {
    const gles_cases::GameScreen& s = gles_cases::gameScreens()[n];
    gles_cases::stageGameScreen(s, pictures, text);
    engine::Director& d = engine::Director::get();
    auto frame = renderer->createTarget(s.width, s.height);
    renderer->setFrameTarget(frame.get());
    auto drawOne = [&](const platform::GlesRenderer::Options& options) {
      renderer->setOptions(options);
      const auto start = Clock::now();
      d.drawFrame(*renderer);
      glFinish();
      return msSince(start);
    };
    drawOne(fast);  // decodes the screen's pictures
    const platform::GlesRenderer::Stats before = renderer->stats();
    drawOne(fast);
    const platform::GlesRenderer::Stats after = renderer->stats();
    engine::DrawList list;
    d.buildDrawList(d.getRunningScene(), list);
    std::vector<double> plainMs, fastMs;
    for (int i = 0; i < kFrames; ++i) {
      plainMs.push_back(drawOne(plain));
      fastMs.push_back(drawOne(fast));
    }
    renderer->setFrameTarget(nullptr);
    const double ratio = median(fastMs) / median(plainMs);
    const double sdlMs = n < sdl.size() ? sdl[n] : 0, ratioSdl = sdlMs > 0 ? median(fastMs) / sdlMs : 0;
    worst = std::max(worst, ratio);
    worstSdl = std::max(worstSdl, ratioSdl);
    std::printf("%-26s %6zu %6zu %7zu %8zu %8zu %8.3f %9.3f %8.3f %11.2f %9.2f\n", s.label().c_str(), list.size(),
                after.drawCalls - before.drawCalls, after.opaqueQuads - before.opaqueQuads,
                after.nearestQuads - before.nearestQuads, after.trimmedQuads - before.trimmedQuads, sdlMs,
                median(plainMs), median(fastMs), ratio, ratioSdl);
  }
  gles_cases::endGameScreens();
  std::printf("\n%-30s %6.2f\n%-30s %6.2f%s\n", "worst ratio fast / plain", worst, "worst ratio fast / SDL", worstSdl,
              sdl.empty() ? " (no SDL display)" : "");
  return 0;
}
