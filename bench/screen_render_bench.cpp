// Every game screen's real draw list, drawn at 1024 x 768 into the offscreen
// OpenGL frame, two ways interleaved frame by frame in this process:
//  - ours: the director's frame through the SDL renderer (atlas pages,
//    pictures cut to what shows, opaque pictures unblended, nearest at 1:1,
//    no clear under a full-screen opaque background, the background left
//    out where a later opaque picture hides it);
//  - plain: a clear and one SDL_RenderGeometry call per quad, every picture
//    a texture of its own, blended and linearly filtered (the screen's
//    pictures decoded a second time without the atlas).
// Prints both per frame and their ratio per screen (goal: ours / plain
// <= 0.6); the same frames as the game draws them (a frame only where the
// picture changed, over the frame before it: how many of the frames were
// drawn, how many of those in parts, and the cost per frame against the
// plain loop's); the screen's background alone drawn our way over the plain loop
// (how low the ratio can go without drawing less of the background), and
// the first frame of each screen with and without the atlas (what building
// it when pictures are decoded costs).
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "bench/plain_loop.h"
#include "engine/director.h"
#include "engine/random.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_texture.h"
#include "platform/sdl/sdl_texture_source.h"
#include "tests/support/in_process_game.h"
#include "tests/support/screen_builds.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFrames = 120;
constexpr int kSettleFrames = 30;
constexpr double kFrame = 1.0 / 60.0;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

using PlainTextures = std::map<std::string, std::shared_ptr<engine::Texture>>;

// The plain loop: a clear, then one call per quad, each picture from a
// texture of its own.
void drawPlain(SDL_Renderer* r, const engine::DrawList& list, const PlainTextures& plain, const engine::Rect& vp,
               engine::Size design) {
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  bench::drawPlainQuads(r, list, vp, design, [&](const engine::DrawQuad& q) {
    auto own = plain.find(q.texture->name());
    return platform::sdlHandleOf(own != plain.end() ? own->second.get() : q.texture);
  });
}

struct Figures {
  double ours = 0, plain = 0, background = 0, firstAtlas = 0, firstOwn = 0;
  double asDrawn = 0;  // ms a frame as the game draws it
  int framesDrawn = 0, framesInParts = 0;
  double oursCalls = 0;
  size_t quads = 0;
  bool coveredByBackground = false;  // the clear skipped
};

// The screen built afresh (its pictures decoded anew, the same random
// draws), run until it settles, its first frame drawn and timed.
double startScreen(const std::string& name, platform::SdlRenderer& renderer, platform::SdlTextureSource& source,
                   bool atlas) {
  auto& d = engine::Director::get();
  d.replaceScene(engine::Scene::create());
  for (int i = 0; i < 2; ++i) d.tick(kFrame);
  d.textures().releaseUnused();
  d.textures().clear();
  source.setAtlas(atlas);
  d.random().setSource(std::make_unique<engine::SeededRandom>(11));
  d.replaceScene(plumtoddle::testing::buildScreen(name));
  for (int i = 0; i < kSettleFrames; ++i) d.tick(kFrame);
  const auto t0 = Clock::now();
  d.drawFrame(renderer);
  bench::finishDrawing(renderer.sdl());
  return msSince(t0);
}

Figures measure(const std::string& name, platform::SdlRenderer& renderer, platform::SdlTextureSource& source) {
  auto& d = engine::Director::get();
  Figures f;
  // The plain loop's pictures: the screen's own, each a texture of its own.
  f.firstOwn = startScreen(name, renderer, source, false);
  PlainTextures plain;
  engine::DrawList shown;
  d.buildDrawList(d.getRunningScene(), shown);
  for (const engine::DrawQuad& q : shown.quads())
    if (q.texture)
      if (auto cached = d.textures().find(q.texture->name())) plain[q.texture->name()] = cached;
  f.firstAtlas = startScreen(name, renderer, source, true);

  const engine::Rect vp = d.getViewportRect();
  engine::DrawList list;
  for (int frame = 0; frame < kFrames; ++frame) {
    d.tick(kFrame);
    list.clear();
    d.buildDrawList(d.getRunningScene(), list);
    f.quads = list.size();
    f.coveredByBackground = list.size() > 0 && engine::coversOpaquely(list.quads().front(), d.getWinSize());
    // The full-screen background alone, as our renderer draws it.
    if (f.coveredByBackground) {
      engine::DrawList first;
      first.add(list.quads().front());
      bench::finishDrawing(renderer.sdl());
      const auto t0 = Clock::now();
      renderer.setTarget(nullptr);
      renderer.setViewport(vp, d.getWinSize());
      renderer.draw(first);
      bench::finishDrawing(renderer.sdl());
      f.background += msSince(t0);
    }
    for (int pass = 0; pass < 2; ++pass) {
      // Alternate which goes first so that neither always meets a warm cache.
      const bool oursNow = (frame + pass) % 2 == 0;
      bench::finishDrawing(renderer.sdl());
      const size_t calls = renderer.geometryCalls();
      const auto t0 = Clock::now();
      if (oursNow) {
        d.drawFrame(renderer);
      } else {
        renderer.setTarget(nullptr);
        drawPlain(renderer.sdl(), list, plain, vp, d.getWinSize());
      }
      bench::finishDrawing(renderer.sdl());
      const double ms = msSince(t0);
      if (oursNow) {
        f.ours += ms;
        f.oursCalls += double(renderer.geometryCalls() - calls);
      } else {
        f.plain += ms;
      }
    }
  }
  // The same frames as the game draws them: a frame only when the picture
  // changed, and then only where it did, over the frame before it.
  startScreen(name, renderer, source, true);
  engine::RenderTarget* benchFrame = renderer.frameTarget();
  auto kept = renderer.createTarget(benchFrame->width(), benchFrame->height());
  renderer.setFrameTarget(kept.get());
  d.drawFrameIfNeeded(renderer);  // the first, whole
  const size_t inParts = renderer.framesInParts();
  for (int frame = 0; frame < kFrames; ++frame) {
    d.tick(kFrame);
    bench::finishDrawing(renderer.sdl());
    const auto t0 = Clock::now();
    if (d.drawFrameIfNeeded(renderer)) ++f.framesDrawn;
    bench::finishDrawing(renderer.sdl());
    f.asDrawn += msSince(t0);
  }
  f.framesInParts = int(renderer.framesInParts() - inParts);
  renderer.setFrameTarget(benchFrame);

  f.ours /= kFrames;
  f.asDrawn /= kFrames;
  f.background /= kFrames;
  f.plain /= kFrames;
  f.oursCalls /= kFrames;
  return f;
}

}  // namespace

int main() {
  plumtoddle::testing::InProcessOptions options;
  options.assetDir = PLUMTODDLE_ASSET_DIR;
  plumtoddle::testing::InProcessGame game(options);
  platform::SdlRenderer* renderer = game.runtime().renderer();
  auto* source = dynamic_cast<platform::SdlTextureSource*>(engine::Director::get().services().textures);
  if (!renderer || !source) {
    std::fprintf(stderr, "screen_render_bench: no offscreen OpenGL renderer\n");
    return 1;
  }
  auto frame = renderer->createTarget(1024, 768);
  renderer->setFrameTarget(frame.get());
  std::printf("screen_render_bench: every screen at 1024 x 768 offscreen, %d frames each, ours and plain interleaved\n",
              kFrames);
  std::printf("\n%-24s %6s %6s %10s %11s %12s %7s %7s %15s %15s %13s %8s %9s\n", "screen", "quads", "clear",
              "ours calls", "ours ms/fr", "plain ms/fr", "ratio", "bg only", "1st frame atlas", "1st frame own",
              "drawn/parts", "as drawn", "its ratio");
  double worst = 0, worstAsDrawn = 0;
  for (const std::string& name : plumtoddle::testing::screenNames()) {
    const Figures f = measure(name, *renderer, *source);
    const double ratio = f.plain > 0 ? f.ours / f.plain : 0;
    const double asDrawnRatio = f.plain > 0 ? f.asDrawn / f.plain : 0;
    worst = std::max(worst, ratio);
    worstAsDrawn = std::max(worstAsDrawn, asDrawnRatio);
    const std::string drawn = std::to_string(f.framesDrawn) + "/" + std::to_string(f.framesInParts);
    std::printf("%-24s %6zu %6s %10.1f %11.3f %12.3f %7.2f %7.2f %12.2f ms %12.2f ms %13s %8.3f %9.2f\n", name.c_str(),
                f.quads, f.coveredByBackground ? "no" : "yes", f.oursCalls, f.ours, f.plain, ratio,
                f.plain > 0 ? f.background / f.plain : 0, f.firstAtlas, f.firstOwn, drawn.c_str(), f.asDrawn,
                asDrawnRatio);
    std::fflush(stdout);
  }
  std::printf("\n%-44s %6.2f          goal <= 0.6         %s\n", "worst ratio ours / plain loop", worst,
              worst <= 0.6 ? "met" : "MISSED");
  std::printf("%-44s %6.2f          goal <= 0.6         %s\n", "the same, frames as the game draws them", worstAsDrawn,
              worstAsDrawn <= 0.6 ? "met" : "MISSED");
  renderer->setFrameTarget(nullptr);
  frame.reset();
  return 0;
}
