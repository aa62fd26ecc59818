// Every game screen's real draw list, drawn at 1024 x 768 into the offscreen
// OpenGL frame, in four ways interleaved frame by frame in this process:
//  - ours: the director's frame through the SDL renderer (atlas pages,
//    pictures cut to what shows, opaque pictures unblended, nearest at 1:1,
//    no clear under a full-screen opaque background, nothing drawn where a
//    later opaque picture hides it, pieces drawn alike in one call);
//  - plain: the fair peer of bench/plain_loop.h, a clear and one
//    SDL_RenderGeometry call per visible quad, every picture a texture of
//    its own loaded from its file the plain SDL way (blended where it has
//    an alpha channel), nearest where drawn texel for pixel, else linear;
//  - the floor (bench/frame_floor.h): every pixel once unblended, only the
//    pixels a partly transparent texel paints blended, through our renderer;
//  - an empty frame: the same target, viewport and present, nothing drawn
//    (the frame's fixed cost).
// Prints each per frame, ours over the plain loop (goal <= 0.7) and over
// the floor (goal <= 1.2), the pixels each fills blended and unblended; the
// same frames as the game draws them (a frame only where the picture
// changed, over the frame before it: how many of the frames were drawn, how
// many of those in parts, the cost per tick and per drawn frame, against
// the plain loop's whole frame); and the first frame of each screen with and
// without the atlas (what building it when pictures are decoded costs).
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "bench/frame_floor.h"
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

// The plain loop: a clear, then one call per visible quad, each picture
// from a texture of its own.
void drawPlain(SDL_Renderer* r, const engine::DrawList& list, const bench::PlainPictures& plain, const engine::Rect& vp,
               engine::Size design) {
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  bench::drawPlainQuads(r, list, vp, design, [&](const engine::DrawQuad& q) {
    return plain.of(q.texture->name(), platform::sdlHandleOf(q.texture));
  });
}

struct Figures {
  double ours = 0, plain = 0, floor = 0, fixed = 0, firstAtlas = 0, firstOwn = 0;
  double asDrawn = 0;          // ms a tick as the game draws them
  double asDrawnPerFrame = 0;  // ms a frame the game does draw
  int framesDrawn = 0, framesInParts = 0;
  double oursCalls = 0;
  // Mega-pixels a whole frame fills, blended and not: ours and the plain loop's.
  double oursBlended = 0, oursUnblended = 0, plainBlended = 0, plainUnblended = 0;
  double floorBlended = 0, floorUnblended = 0;  // the floor's (see bench/frame_floor.h)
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
  f.firstOwn = startScreen(name, renderer, source, false);
  f.firstAtlas = startScreen(name, renderer, source, true);
  // The plain loop's pictures: the screen's files, each a texture of its own.
  bench::PlainPictures plain(renderer.sdl());
  engine::DrawList shown;
  d.buildDrawList(d.getRunningScene(), shown);
  for (const engine::DrawQuad& q : shown.quads())
    if (q.texture && !q.texture->isPlaceholder())
      if (auto file = d.assets().resolvePicture(q.texture->name())) plain.load(q.texture->name(), file->path);

  const engine::Rect vp = d.getViewportRect();
  const engine::PlanView view{vp, d.getWinSize(), true};
  engine::DrawPlanner floorPlanner;
  std::vector<engine::PlannedQuad> planned;
  bench::TextureAlpha alpha(renderer.sdl());
  const auto texelsOf = [](const engine::Texture& t) {
    const platform::SdlPicturePlace place = platform::sdlPlaceOf(&t);
    return place.texture
               ? engine::PictureTexels{place.pixelWidth, place.pixelHeight, place.shared ? place.texture : nullptr}
               : engine::PictureTexels{};
  };
  engine::DrawList list;
  for (int frame = 0; frame < kFrames; ++frame) {
    d.tick(kFrame);
    list.clear();
    d.buildDrawList(d.getRunningScene(), list);
    f.quads = list.size();
    f.coveredByBackground = list.size() > 0 && engine::coversOpaquely(list.quads().front(), d.getWinSize());
    // The frame's floor, from the plan ours draws it by.
    floorPlanner.plan(list, view, engine::PlanOptions{}, texelsOf, planned);
    const bench::FrameFloor floor = bench::frameFloorOf(planned, view.clip(), alpha);
    renderer.setTarget(nullptr);
    const double framePixels = double(view.clip().area());
    f.floorBlended += floor.blendedPixels / 1e6;
    f.floorUnblended += floor.unblendedPixels / 1e6;
    for (int pass = 0; pass < 4; ++pass) {
      // Rotate which goes first so that none always meets a warm cache.
      const int now = (frame + pass) % 4;
      bench::finishDrawing(renderer.sdl());
      const size_t calls = renderer.geometryCalls();
      const engine::PlanCounts counted = renderer.planCounts();
      const auto t0 = Clock::now();
      if (now == 0) {
        d.drawFrame(renderer);
      } else if (now == 1) {
        renderer.setTarget(nullptr);
        drawPlain(renderer.sdl(), list, plain, vp, d.getWinSize());
      } else if (now == 3) {
        // The frame's fixed cost alone: the same frame with nothing drawn.
        renderer.setTarget(nullptr);
        renderer.setViewport(vp, d.getWinSize());
        renderer.present();
      } else {
        // The floor's fixed cost is ours: the same target, viewport and
        // present; a clear only where its unblended pixels leave some out.
        renderer.setTarget(nullptr);
        renderer.setViewport(vp, d.getWinSize());
        if (floor.unblendedPixels < framePixels - 0.5) renderer.clear({0, 0, 0, 255});
        renderer.drawPlanned(floor.plan);
        renderer.present();
      }
      bench::finishDrawing(renderer.sdl());
      const double ms = msSince(t0);
      if (now == 0) {
        f.ours += ms;
        f.oursCalls += double(renderer.geometryCalls() - calls);
        f.oursBlended += (renderer.planCounts().blendedPixels - counted.blendedPixels) / 1e6;
        f.oursUnblended += (renderer.planCounts().unblendedPixels - counted.unblendedPixels) / 1e6;
      } else if (now == 1) {
        f.plain += ms;
      } else if (now == 3) {
        f.fixed += ms;
      } else {
        f.floor += ms;
      }
    }
  }
  // What the plain loop fills of the last frame.
  const bench::PlainPixels px = bench::plainPixelsOf(list, vp, d.getWinSize(), [&](const engine::DrawQuad& q) {
    return plain.of(q.texture->name(), platform::sdlHandleOf(q.texture));
  });
  f.plainBlended = px.blended / 1e6;
  f.plainUnblended = px.unblended / 1e6;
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
  f.asDrawnPerFrame = f.framesDrawn > 0 ? f.asDrawn / f.framesDrawn : 0;
  f.asDrawn /= kFrames;
  f.floor /= kFrames;
  f.fixed /= kFrames;
  f.floorBlended /= kFrames;
  f.floorUnblended /= kFrames;
  f.plain /= kFrames;
  f.oursCalls /= kFrames;
  f.oursBlended /= kFrames;
  f.oursUnblended /= kFrames;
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
  std::printf("\n%-24s %6s %6s %6s %13s %13s %13s %8s %8s %6s %8s %7s %8s %11s %11s %11s %9s %9s %7s\n", "screen",
              "quads", "clear", "calls", "ours Mpx b/u", "plain Mpx b/u", "floor Mpx b/u", "ours ms", "plain ms",
              "ratio", "floor ms", "x floor", "empty ms", "1st atlas", "1st own", "drawn/parts", "ms/tick", "ms/drawn",
              "ratio");
  double worst = 0, worstDrawn = 0, worstOverFloor = 0;
  for (const std::string& name : plumtoddle::testing::screenNames()) {
    const Figures f = measure(name, *renderer, *source);
    const double ratio = f.plain > 0 ? f.ours / f.plain : 0;
    const double drawnRatio = f.plain > 0 ? f.asDrawnPerFrame / f.plain : 0;
    worst = std::max(worst, ratio);
    worstDrawn = std::max(worstDrawn, drawnRatio);
    const std::string drawn = std::to_string(f.framesDrawn) + "/" + std::to_string(f.framesInParts);
    char ours[32], plainPx[32], floorPx[32];
    std::snprintf(ours, sizeof ours, "%.2f/%.2f", f.oursBlended, f.oursUnblended);
    std::snprintf(plainPx, sizeof plainPx, "%.2f/%.2f", f.plainBlended, f.plainUnblended);
    std::snprintf(floorPx, sizeof floorPx, "%.2f/%.2f", f.floorBlended, f.floorUnblended);
    const double overFloor = f.floor > 0 ? f.ours / f.floor : 0;
    worstOverFloor = std::max(worstOverFloor, overFloor);
    std::printf(
        "%-24s %6zu %6s %6.1f %13s %13s %13s %8.3f %8.3f %6.2f %8.3f %7.2f %8.3f %8.2f ms %8.2f ms %11s %9.3f %9.3f "
        "%7.2f\n",
        name.c_str(), f.quads, f.coveredByBackground ? "no" : "yes", f.oursCalls, ours, plainPx, floorPx, f.ours,
        f.plain, ratio, f.floor, overFloor, f.fixed, f.firstAtlas, f.firstOwn, drawn.c_str(), f.asDrawn,
        f.asDrawnPerFrame, drawnRatio);
    std::fflush(stdout);
  }
  std::printf("\n%-52s %6.2f   goal <= 0.7   %s\n", "worst whole frame, ours / plain loop", worst,
              worst <= 0.7 ? "met" : "MISSED");
  std::printf("%-52s %6.2f   goal <= 1.2   %s\n", "worst whole frame, ours / its floor", worstOverFloor,
              worstOverFloor <= 1.2 ? "met" : "MISSED");
  std::printf("%-52s %6.2f\n", "worst frame as the game draws it, ours / plain loop", worstDrawn);
  renderer->setFrameTarget(nullptr);
  frame.reset();
  return 0;
}
