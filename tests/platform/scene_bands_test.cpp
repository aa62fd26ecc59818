// The bands beside the play area of a window whose shape is not the game's:
// the background's edge carried on, the same colour as it, the play area
// unchanged, nothing else of the scene (a button) carried into the bands,
// nothing of the background shown twice, a veil over the scene laid over
// the bands too, and on the game's own screens at many shapes no line where
// a band meets the play area.
#include "app/setup/scene_bands.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/layer.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "offscreen_fixture.h"
#include "surface_difference.h"
#include "tests/support/in_process_game.h"
#include "tests/support/screen_builds.h"

namespace {

using namespace engine;
using plumtoddle_test::Rgba;

class SceneBandsTest : public plumtoddle_test::OffscreenTest {
 protected:
  // Draws the frame through the bands into a target of the window's size.
  void drawWithBands() {
    const Size f = Director::get().getFrameSize();
    auto target = renderer_->createTarget(int(f.width), int(f.height));
    ASSERT_NE(target, nullptr);
    renderer_->setFrameTarget(target.get());
    app::SceneBands bands(*renderer_, [f] { return f; });
    Director::get().drawFrame(bands);
    readBack(target.get());
    renderer_->setFrameTarget(nullptr);
  }
};

TEST_F(SceneBandsTest, BandsShowTheBackgroundsEdgeAndThePlayAreaIsUnchanged) {
  // 300 x 100 window, 100 x 100 design: bands of 100 pixels either side.
  useFrame(300, 100, {100, 100}, FitPolicy::ShowAll);
  makeSolid("bg.png", {200, 0, 0, 255}, 100);
  makeSolid("button.png", {0, 0, 255, 255}, 10);
  auto scene = Scene::create();
  scene->addChild(Sprite::create("bg.png"))->setPosition(50, 50);
  scene->addChild(Sprite::create("button.png"))->setPosition(5, 50);  // at the play area's left edge
  Director::get().runWithScene(std::move(scene));
  drawWithBands();

  // No step where the picture meets the bands: the background's own colour.
  for (float x : {5.0f, 50.0f, 95.0f, 205.0f, 250.0f, 295.0f}) {
    SCOPED_TRACE(x);
    EXPECT_TRUE(plumtoddle_test::near(at(x, 50), {200, 0, 0, 255}, 3));
  }
  // Inside the play area: exactly as drawn without bands.
  EXPECT_TRUE(plumtoddle_test::near(at(150, 20), {200, 0, 0, 255}));
  EXPECT_TRUE(plumtoddle_test::near(at(105, 50), {0, 0, 255, 255}));
}

// Sky over ground, the horizon at the same height in the picture and in the
// bands; a sun near the left edge is never drawn a second time; the veil of
// a question covers picture and bands alike.
TEST_F(SceneBandsTest, TheEdgeRunsOnAtItsHeightNothingShowsTwiceAndAVeilCoversTheBands) {
  useFrame(300, 100, {100, 100}, FitPolicy::ShowAll);
  makeTexture("sky.png", 100, 100, [](int x, int y) {
    if (x >= 10 && x < 20 && y >= 10 && y < 20) return Rgba{255, 220, 0, 255};  // the sun
    return y < 60 ? Rgba{0, 0, 200, 255} : Rgba{0, 160, 0, 255};
  });
  auto scene = Scene::create();
  scene->addChild(Sprite::create("sky.png"))->setPosition(50, 50);
  Scene* raw = scene.get();
  Director::get().runWithScene(std::move(scene));
  drawWithBands();

  for (float x : {2.0f, 60.0f, 98.0f, 202.0f, 298.0f}) {
    SCOPED_TRACE(x);
    EXPECT_TRUE(plumtoddle_test::near(at(x, 30), {0, 0, 200, 255}, 4)) << "sky";
    EXPECT_TRUE(plumtoddle_test::near(at(x, 59), {0, 0, 200, 255}, 4)) << "above the horizon";
    EXPECT_TRUE(plumtoddle_test::near(at(x, 61), {0, 160, 0, 255}, 4)) << "below it";
  }
  int suns = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 300; ++x) suns += at(float(x), float(y)).r > 200;
  EXPECT_EQ(suns, 100) << "the sun once, in the picture";

  raw->addChild(ColorLayer::create({20, 12, 30, 150}, 100, 100));
  drawWithBands();
  const Rgba play = at(101, 30), band = at(98, 30);
  EXPECT_LT(play.b, 200 - 60) << "the veil darkens the picture";
  EXPECT_TRUE(plumtoddle_test::near(band, play, 3)) << "and the band beside it alike";
}

// Frames drawn only where they changed: a toy moving inside the play area
// is drawn in parts and leaves the bands as they were; a rail moving and a
// veil laid over the scene reach the play area's edge, so the bands are
// drawn again with them. Each frame ends as the frame drawn whole.
TEST_F(SceneBandsTest, AFrameInPartsRedrawsTheBandsWhenAChangeReachesTheirEdge) {
  useFrame(300, 100, {100, 100}, FitPolicy::ShowAll);
  makeTexture("sky.png", 100, 100, [](int, int y) { return y < 60 ? Rgba{0, 0, 200, 255} : Rgba{0, 160, 0, 255}; });
  makeSolid("rail.png", {90, 90, 90, 255}, 100);
  makeSolid("toy.png", {250, 200, 0, 255}, 10);
  auto scene = Scene::create();
  scene->addChild(Sprite::create("sky.png"))->setPosition(50, 50);
  Node* rail = scene->addChild(Sprite::create("rail.png"));
  rail->setScale(1.0f, 0.04f);  // 100 x 4, across the whole width
  rail->setPosition(50, 30);
  Node* toy = scene->addChild(Sprite::create("toy.png"));
  toy->setPosition(40, 50);
  Scene* raw = scene.get();
  Director::get().runWithScene(std::move(scene));

  const Size f = Director::get().getFrameSize();
  auto kept = renderer_->createTarget(int(f.width), int(f.height));
  auto whole = renderer_->createTarget(int(f.width), int(f.height));
  ASSERT_TRUE(kept && whole);
  app::SceneBands bands(*renderer_, [f] { return f; });
  struct Step {
    const char* what;
    std::function<void()> change;
    bool inParts;
  };
  const Step steps[] = {
      {"a toy moves", [toy] { toy->setPosition(60, 50); }, true},
      {"the rail moves", [rail] { rail->setPosition(50, 20); }, false},
      {"a veil",
       [raw] {
         raw->addChild(ColorLayer::create({20, 12, 30, 150}, 100, 100));
       },
       false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // The frame before, whole (the last frame was drawn elsewhere).
    renderer_->setFrameTarget(kept.get());
    ASSERT_TRUE(Director::get().drawFrameIfNeeded(bands));
    step.change();
    const size_t before = renderer_->framesInParts();
    ASSERT_TRUE(Director::get().drawFrameIfNeeded(bands));
    EXPECT_EQ(renderer_->framesInParts() > before, step.inParts);
    platform::SurfacePtr parts = renderer_->readPixels(kept.get());
    renderer_->setFrameTarget(whole.get());
    Director::get().drawFrame(bands);
    platform::SurfacePtr all = renderer_->readPixels(whole.get());
    ASSERT_TRUE(parts && all);
    const plumtoddle_test::SurfaceDifference diff = plumtoddle_test::compareSurfaces(parts.get(), all.get(), 0);
    EXPECT_EQ(diff.differing, 0) << "the worst at (" << diff.x << ", " << diff.y << ")";
  }
  renderer_->setFrameTarget(nullptr);
}

TEST_F(SceneBandsTest, AWindowOfTheGamesShapeHasNoBandsAndASceneWithoutBackgroundGetsWhiteOnes) {
  useFrame(200, 200, {100, 100}, FitPolicy::ShowAll);
  makeSolid("bg.png", {0, 150, 0, 255}, 100);
  auto scene = Scene::create();
  scene->addChild(Sprite::create("bg.png"))->setPosition(50, 50);
  Director::get().runWithScene(std::move(scene));
  drawWithBands();
  EXPECT_TRUE(plumtoddle_test::near(at(2, 2), {0, 150, 0, 255}));

  Director::reset();
  useFrame(300, 100, {100, 100}, FitPolicy::ShowAll);
  Director::get().runWithScene(Scene::create());
  drawWithBands();
  EXPECT_TRUE(plumtoddle_test::near(at(20, 50), {255, 255, 255, 255}));
  EXPECT_TRUE(plumtoddle_test::near(at(150, 50), {0, 0, 0, 255}));
}

// A line one or two pixels wide where a band meets the play area, lighter
// or darker than the pixels on either side of it while those two agree: a
// picture cut short of the seam (the rail broken by the sky behind it), or
// a pixel painted by neither side (black). `pixel(along, across)` reads the
// frame, `boundary` is the first pixel across past the seam, and `length`
// the seam's length in pixels. Returns every line found, described.
std::vector<std::string> seamLines(const std::function<Rgba(int along, int across)>& pixel, int boundary, int length) {
  auto apart = [](Rgba a, Rgba b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); };
  constexpr int agree = 12, line = 32;
  std::vector<std::string> found;
  for (int i = 0; i < length; ++i) {
    for (int first = boundary - 2; first <= boundary + 1; ++first) {
      for (int width = 1; width <= 2; ++width) {
        if (first + width < boundary || first > boundary) continue;  // it must touch the seam
        const Rgba before = pixel(i, first - 1), after = pixel(i, first + width);
        if (apart(before, after) > agree) continue;
        bool stands = true;
        for (int k = 0; k < width && stands; ++k)
          stands = apart(pixel(i, first + k), before) > line && apart(pixel(i, first + k), after) > line;
        if (!stands) continue;
        const Rgba p = pixel(i, first);
        std::ostringstream d;
        d << "at " << i << ", " << first << " (" << width << " px): (" << p.r << "," << p.g << "," << p.b
          << ") between (" << before.r << "," << before.g << "," << before.b << ") and (" << after.r << "," << after.g
          << "," << after.b << ")";
        found.push_back(d.str());
      }
    }
  }
  return found;
}

// The game's own screens (the rail, hills and floor at the seam) on screens
// of every kind of shape, through the bands of the desktop's renderer: no
// line where a band meets the play area, on either side (or above and
// below), in any row. A phone's wide page (2532 x 1170), full HD, a laptop
// at one pixel a unit with the plain pictures, a wider phone, an odd width
// (the play area half a pixel off the grid), a width giving no whole pixel
// edge at all, and a screen taller than the game.
TEST(SceneBandSeams, EveryScreenMeetsItsBandsWithoutALineAtAnyShape) {
  const struct {
    int width, height;
  } shapes[] = {{2532, 1170}, {1920, 1080}, {1366, 768}, {2400, 1080}, {1367, 768}, {1000, 700}, {1024, 900}};
  for (const auto& shape : shapes) {
    SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
    plumtoddle::testing::InProcessOptions o;
    o.assetDir = PLUMTODDLE_ASSET_DIR;
    o.width = shape.width;
    o.height = shape.height;
    plumtoddle::testing::InProcessGame game(o);
    platform::SdlRenderer* renderer = game.runtime().renderer();
    ASSERT_NE(renderer, nullptr) << "no offscreen renderer";
    auto& d = Director::get();
    const Size frame = d.getFrameSize();
    auto target = renderer->createTarget(shape.width, shape.height);
    ASSERT_NE(target, nullptr);
    app::SceneBands bands(*renderer, [frame] { return frame; });
    const Rect vp = d.getViewportRect();
    const int left = int(std::lround(vp.origin.x)), right = int(std::lround(vp.origin.x + vp.size.width));
    const int top = int(std::lround(vp.origin.y)), bottom = int(std::lround(vp.origin.y + vp.size.height));
    for (const std::string& name : plumtoddle::testing::screenNames()) {
      SCOPED_TRACE(name);
      d.random().setSource(std::make_unique<engine::SeededRandom>(5));
      d.replaceScene(plumtoddle::testing::buildScreen(name));
      for (int i = 0; i < 240; ++i) d.tick(1.0 / 60.0);  // past the train's arrival
      renderer->setFrameTarget(target.get());
      d.drawFrame(bands);
      renderer->setFrameTarget(nullptr);
      const platform::SurfacePtr shot = renderer->readPixels(target.get());
      ASSERT_NE(shot, nullptr);
      if (std::getenv("PLUMTODDLE_KEEP_DIFFERENCES"))
        SDL_SaveBMP(shot.get(), ("/tmp/seams_" + name + "_" + std::to_string(shape.width) + ".bmp").c_str());
      auto at = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= shot->w || y >= shot->h) return Rgba{-999, -999, -999, 0};
        const auto* p = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch + x * 4;
        return Rgba{p[0], p[1], p[2], p[3]};
      };
      std::vector<std::string> lines;
      auto check = [&](const char* side, const std::vector<std::string>& found) {
        for (const std::string& f : found) lines.push_back(std::string(side) + " " + f);
      };
      if (left > 0) {
        check("left", seamLines([&](int y, int x) { return at(x, y); }, left, shot->h));
        check("right", seamLines([&](int y, int x) { return at(x, y); }, right, shot->h));
      }
      if (top > 0) {
        check("top", seamLines([&](int x, int y) { return at(x, y); }, top, shot->w));
        check("bottom", seamLines([&](int x, int y) { return at(x, y); }, bottom, shot->w));
      }
      EXPECT_TRUE(lines.empty()) << lines.size() << " pixels of a line at the seam, the first "
                                 << (lines.empty() ? "" : lines.front());
    }
    d.replaceScene(Scene::create());
    d.tick(1.0 / 60.0);
  }
}

}  // namespace
