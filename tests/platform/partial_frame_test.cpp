// Frames drawn only where they changed, over the frame before them, end as
// the frame drawn whole: every game screen while it animates (play button,
// wheels, particles, things flying in), in a window of the game's shape and
// in a wide one with the bands beside the play area, and a hand-made list on
// a cleared frame with a translucent picture moving over others.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/setup/scene_bands.h"
#include "engine/director.h"
#include "engine/presented_picture.h"
#include "engine/random.h"
#include "platform/sdl/sdl_renderer.h"
#include "tests/platform/surface_difference.h"
#include "tests/support/in_process_game.h"
#include "tests/support/screen_builds.h"

namespace {

using plumtoddle::testing::InProcessGame;
using plumtoddle::testing::InProcessOptions;
using plumtoddle_test::compareSurfaces;
using plumtoddle_test::SurfaceDifference;

InProcessOptions withAssets(int width = 1024, int height = 768) {
  InProcessOptions o;
  o.assetDir = PLUMTODDLE_ASSET_DIR;
  o.width = width;
  o.height = height;
  return o;
}

// Every screen drawn with `drawWith` (the renderer itself, or the bands over
// it) in parts for 90 frames ends as the same frame drawn whole; all but
// `drawnWhole` of them were drawn in parts.
void everyScreenInPartsEndsWhole(platform::SdlRenderer* renderer, engine::Renderer& drawWith, size_t drawnWhole) {
  auto& d = engine::Director::get();
  const engine::Size size = d.getFrameSize();
  auto kept = renderer->createTarget(int(size.width), int(size.height));
  auto whole = renderer->createTarget(int(size.width), int(size.height));
  ASSERT_TRUE(kept && whole);
  size_t screensInParts = 0;
  for (const std::string& name : plumtoddle::testing::screenNames()) {
    SCOPED_TRACE(name);
    d.random().setSource(std::make_unique<engine::SeededRandom>(5));
    d.replaceScene(plumtoddle::testing::buildScreen(name));
    d.tick(1.0 / 60.0);
    renderer->setFrameTarget(kept.get());
    const size_t before = renderer->framesInParts();
    // From its first frames, while things fly in, to its steady animation;
    // checked twice, since the whole frame drawn to check starts a new run.
    for (int run = 0; run < 2; ++run) {
      for (int frame = 0; frame < 90; ++frame) {
        d.tick(1.0 / 60.0);
        d.drawFrameIfNeeded(drawWith);
      }
      platform::SurfacePtr parts = renderer->readPixels(kept.get());
      renderer->setFrameTarget(whole.get());
      d.drawFrame(drawWith);
      platform::SurfacePtr all = renderer->readPixels(whole.get());
      renderer->setFrameTarget(kept.get());
      ASSERT_TRUE(parts && all);
      const SurfaceDifference diff = compareSurfaces(parts.get(), all.get(), 0);
      if (diff.differing && std::getenv("PLUMTODDLE_KEEP_DIFFERENCES")) {
        SDL_SaveBMP(parts.get(), ("/tmp/parts_" + name + ".bmp").c_str());
        SDL_SaveBMP(all.get(), ("/tmp/whole_" + name + ".bmp").c_str());
      }
      EXPECT_EQ(diff.differing, 0) << "run " << run << ": the worst at (" << diff.x << ", " << diff.y << ")";
    }
    if (renderer->framesInParts() > before) ++screensInParts;
  }
  renderer->setFrameTarget(nullptr);
  // The check means something only where frames were drawn in parts.
  EXPECT_GE(screensInParts, plumtoddle::testing::screenNames().size() - drawnWhole);
}

TEST(PartialFrames, EveryScreenDrawnInPartsEndsAsTheWholeFrame) {
  InProcessGame game(withAssets());
  platform::SdlRenderer* renderer = game.runtime().renderer();
  ASSERT_NE(renderer, nullptr) << "no offscreen renderer";
  // The level and the board change everywhere at once.
  everyScreenInPartsEndsWhole(renderer, *renderer, 2);
}

// A wide window (a laptop's 1366 x 768, one pixel a unit, so that parts and
// whole are drawn alike to the pixel): the bands beside the play area,
// drawn from the scene's edge, are redrawn whenever a change reaches that
// edge and kept otherwise.
TEST(PartialFrames, EveryScreenDrawnInPartsWithBandsEndsAsTheWholeFrame) {
  InProcessGame game(withAssets(1366, 768));
  platform::SdlRenderer* renderer = game.runtime().renderer();
  ASSERT_NE(renderer, nullptr) << "no offscreen renderer";
  app::SceneBands bands(*renderer, [] { return engine::Director::get().getFrameSize(); });
  // And the train view's train runs across the play area's edge.
  everyScreenInPartsEndsWhole(renderer, bands, 3);
}

// On a frame with no background, cleared to a colour: each area is cleared
// and drawn afresh, and what left an area is gone from it.
TEST(PartialFrames, AClearedFrameDrawnInPartsIsTheWholeFrame) {
  InProcessGame game(withAssets());
  platform::SdlRenderer* renderer = game.runtime().renderer();
  ASSERT_NE(renderer, nullptr) << "no offscreen renderer";
  const engine::Size design{320, 240};
  const engine::Rect viewport{0, 0, 320, 240};
  auto kept = renderer->createTarget(320, 240);
  auto whole = renderer->createTarget(320, 240);
  ASSERT_TRUE(kept && whole);
  auto quad = [](float x, float y, float w, float h, engine::Color4B c) {
    engine::DrawQuad q;
    q.transform.tx = x;
    q.transform.ty = y;
    q.size = {w, h};
    q.color = c;
    return q;
  };
  auto frame = [&](float glassX) {
    engine::DrawList list;
    list.add(quad(40, 40, 120, 80, {200, 40, 40, 255}));
    list.add(quad(200, 150, 60, 60, {40, 200, 40, 255}));
    list.add(quad(glassX, 60, 70, 100, {40, 40, 220, 128}));  // translucent, moving
    return list;
  };
  auto drawInto = [&](engine::RenderTarget* target, const engine::DrawList& list) {
    renderer->setFrameTarget(target);
    renderer->setViewport(viewport, design);
    renderer->clear({250, 240, 200, 255});
    renderer->draw(list);
    renderer->present();
  };
  engine::PresentedPicture shown;
  engine::DrawList list = frame(10);
  drawInto(kept.get(), list);
  shown.remember(list, viewport, design);
  const size_t before = renderer->framesInParts();
  for (float x : {30.0f, 55.5f, 140.25f, 190.0f, 250.0f}) {
    list = frame(x);
    const engine::FrameChange change = shown.changeTo(list, viewport, design);
    ASSERT_TRUE(change.any && !change.whole);
    renderer->setFrameTarget(kept.get());
    renderer->limitTo(change.areas);
    drawInto(kept.get(), list);
    shown.remember(list, viewport, design);
  }
  EXPECT_EQ(renderer->framesInParts() - before, 5u);
  drawInto(whole.get(), list);
  platform::SurfacePtr parts = renderer->readPixels(kept.get());
  platform::SurfacePtr all = renderer->readPixels(whole.get());
  renderer->setFrameTarget(nullptr);
  ASSERT_TRUE(parts && all);
  const SurfaceDifference diff = compareSurfaces(parts.get(), all.get(), 0);
  EXPECT_EQ(diff.differing, 0) << "the worst at (" << diff.x << ", " << diff.y << ")";
}

}  // namespace
