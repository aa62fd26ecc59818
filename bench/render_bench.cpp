// 1,000 animated sprites drawn offscreen at 1024 x 768 on the headless
// OpenGL path: by our renderer (batched geometry) and by a plain loop of one
// SDL_RenderGeometry call per sprite, on the same textures and transforms.
// Prints the time per frame of each and their ratio (goal: ours within
// 1.2 times the plain loop).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include <SDL.h>

#include "bench/plain_loop.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/headless.h"
#include "engine/layer.h"
#include "engine/sprite.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_texture.h"
#include "platform/sdl/sdl_texture_source.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

// kSprites divides evenly by kTextures, which gives the runs of 250 that main() prints.
constexpr int kWidth = 1024, kHeight = 768, kSprites = 1000, kTextures = 4, kFrames = 300;

// Paints an opaque disc of radius 30 on a transparent 64 x 64 square, tinted by `index` so the
// pictures differ. The name given here is the key under which run() registers the texture and its
// sprites look it up.
std::shared_ptr<Texture> makeTexture(const std::shared_ptr<platform::RendererLife>& life, int index) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // The edge is exclusive: at x = 32, y = 3 gives 841 < 900 and is opaque, while y = 2 gives
      // exactly 900 and is transparent.
      const bool inside = (x - 32) * (x - 32) + (y - 32) * (y - 32) < 30 * 30;
      // The pitch is in bytes and may include row padding, so it is divided by 4 to step in whole
      // pixels.
      static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] =
          SDL_MapRGBA(s->format, Uint8(60 * index), Uint8(255 - 50 * index), Uint8(x * 4), inside ? 255 : 0);
    }
  auto t = platform::SdlTexture::fromSurface("bench_" + std::to_string(index) + ".png", s, life);
  SDL_FreeSurface(s);
  return t;
}

// The times are sums in milliseconds until the end of run(), which turns them into means per
// frame.
struct Figures {
  double ours = 0, plain = 0;
  size_t calls = 0;
};

// Builds the scene once, then draws every frame's list both ways, so the two loops get identical
// quads.
Figures run(bool grouped, platform::SdlRenderer& renderer, SDL_Renderer* sdl,
            const std::vector<std::shared_ptr<Texture>>& textures) {
  Director::reset();
  auto& d = Director::get();
  d.setView(std::make_unique<HeadlessView>("bench", Size{kWidth, kHeight}));
  d.setDesignResolution({kWidth, kHeight}, FitPolicy::Stretch);
  for (int i = 0; i < kTextures; ++i) d.textures().put(textures[size_t(i)]->name(), textures[size_t(i)]);
  auto scene = Scene::create();
  Node* layer = scene->addChild(Layer::create());
  for (int i = 0; i < kSprites; ++i) {
    // Grouped: i = 249 gives 249 * 4 / 1000 = 0 and i = 250 gives 1, so the texture changes only
    // three times. Otherwise i % 4 changes it at every sprite.
    const int t = grouped ? i * kTextures / kSprites : i % kTextures;
    Sprite* s = layer->addChild(Sprite::create(textures[size_t(t)]->name()));
    // Scatters the sprites repeatably: i = 28 lands at 1036 % 1024 = 12 across and 1484 % 768 =
    // 716 up.
    s->setPosition(float((i * 37) % kWidth), float((i * 53) % kHeight));
    s->setScale(0.5f + float(i % 7) * 0.2f, 0.5f + float(i % 5) * 0.25f);
    // The two moves cancel out, so repeating them does not drift a sprite away from its place.
    s->runAction(RepeatForever::create(
        Spawn::create(RotateBy::create(2.0 + i % 3, 360),
                      Sequence::create(MoveBy::create(1.0, {40, 20}), MoveBy::create(1.0, {-40, -20})))));
  }
  d.runWithScene(std::move(scene));

  auto target = renderer.createTarget(kWidth, kHeight);
  renderer.setFrameTarget(target.get());
  const Rect vp = d.getViewportRect();
  DrawList list;
  Figures f;
  const size_t callsBefore = renderer.geometryCalls();
  for (int frame = 0; frame < kFrames; ++frame) {
    // Advancing the animation and building the list stay outside the timed part; only drawing is
    // compared.
    d.tick(1.0 / 60.0);
    list.clear();
    d.buildDrawList(d.getRunningScene(), list);
    // Alternate which goes first so that neither always meets a warm cache.
    for (int pass = 0; pass < 2; ++pass) {
      // Even frames draw ours first, odd frames the plain loop.
      const bool oursNow = (frame + pass) % 2 == 0;
      renderer.setTarget(nullptr);
      renderer.setViewport(vp, d.getWinSize());
      renderer.clear({0, 0, 0, 255});
      // Waits for the clear to finish, so its cost does not leak into the time measured next.
      bench::finishDrawing(sdl);
      const auto t0 = Clock::now();
      if (oursNow) {
        renderer.draw(list);
      } else {
        bench::drawPlainQuads(sdl, list, vp, d.getWinSize(), [](const DrawQuad& q) {
          // Pictures with an alpha channel: SDL blends them.
          return bench::PlainTexture{platform::sdlHandleOf(q.texture), SDL_BLENDMODE_BLEND};
        });
      }
      // Drawing is queued and runs asynchronously; without this wait the clock would stop before
      // the GPU had finished.
      bench::finishDrawing(sdl);
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
      (oursNow ? f.ours : f.plain) += ms;
    }
  }
  // Whole-number division: 1,250 calls over 300 frames would show as 4.
  f.calls = (renderer.geometryCalls() - callsBefore) / kFrames;
  f.ours /= kFrames;
  f.plain /= kFrames;
  // `target` is destroyed on return, so the renderer must let go of it first.
  renderer.setFrameTarget(nullptr);
  return f;
}

}  // namespace

int main() {
  platform::DisplayOptions o;
  o.headless = true;
  o.width = kWidth;
  o.height = kHeight;
  std::string error;
  auto display = platform::SdlDisplay::open(o, &error);
  if (!display) {
    std::fprintf(stderr, "render_bench: %s\n", error.c_str());
    return 1;
  }
  std::fflush(stderr);
  std::printf("render_bench: %d sprites, %d x %d offscreen, %s renderer, %d frames\n", kSprites, kWidth, kHeight,
              display->rendererName().c_str(), kFrames);
  {
    // The inner block makes the renderer and textures go before `display`, whose SDL renderer they
    // use.
    platform::SdlRenderer renderer(display->life());
    std::vector<std::shared_ptr<Texture>> textures;
    for (int i = 0; i < kTextures; ++i) textures.push_back(makeTexture(display->life(), i));
    for (bool grouped : {true, false}) {
      const Figures f = run(grouped, renderer, display->renderer(), textures);
      std::printf("  %-38s ours %7.3f ms/frame (%zu calls)  plain loop %7.3f ms/frame (%d calls)  ratio %.2f\n",
                  grouped ? "textures in runs of 250:" : "textures interleaved (worst batching):", f.ours, f.calls,
                  f.plain, kSprites, f.ours / f.plain);
    }
    // run() leaves its scene and textures with the director, so they are dropped here, while the
    // renderer and display still exist.
    Director::reset();
    Director::get().textures().clear();
  }
  return 0;
}
