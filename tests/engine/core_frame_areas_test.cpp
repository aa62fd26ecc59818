// Where a frame changed: the boxes of the quads that differ from the frame
// shown, joined into a few areas that hold every changed pixel and never
// touch each other.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/frame_areas.h"
#include "engine/presented_picture.h"

namespace {

using namespace engine;

bool inside(const PixelRect& in, const PixelRect& out) { return intersection(in, out) == in; }

bool touching(const PixelRect& a, const PixelRect& b) {
  return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

TEST(ChangedAreas, HoldEveryBoxAndNeverTouch) {
  struct Case {
    const char* what;
    std::vector<PixelRect> boxes;
    size_t areas;  // how many are left
  };
  std::vector<PixelRect> scattered, burst;
  for (int i = 0; i < 12; ++i) scattered.push_back({(i % 4) * 200, (i / 4) * 200, 20, 20});
  for (int i = 0; i < 70; ++i) burst.push_back({i * 10, 5, 4, 4});
  const Case cases[] = {
      {"none", {}, 0},
      {"one", {{5, 5, 10, 10}}, 1},
      {"overlapping", {{0, 0, 10, 10}, {5, 5, 10, 10}}, 1},
      {"edge to edge", {{0, 0, 10, 10}, {10, 0, 10, 10}}, 1},
      {"apart", {{0, 0, 10, 10}, {50, 50, 10, 10}}, 2},
      // The first two joined reach the third, which neither reached alone.
      {"joined into reach", {{0, 0, 10, 10}, {8, 8, 10, 10}, {16, 0, 4, 4}}, 1},
      {"more than the areas allowed", scattered, ChangedAreas::kMaxAreas},
      {"a burst of sparkles", burst, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ChangedAreas changed;
    for (const PixelRect& b : c.boxes) changed.add(b);
    const std::vector<PixelRect> areas = changed.areas();
    EXPECT_EQ(areas.size(), c.areas);
    for (const PixelRect& b : c.boxes) {
      bool held = false;
      for (const PixelRect& a : areas) held = held || inside(b, a);
      EXPECT_TRUE(held) << "box at " << b.x << ", " << b.y << " left out";
    }
    for (size_t i = 0; i < areas.size(); ++i)
      for (size_t j = i + 1; j < areas.size(); ++j) EXPECT_FALSE(touching(areas[i], areas[j])) << i << " and " << j;
  }
}

DrawQuad box(float x, float y, float w, float h) {
  DrawQuad q;
  q.transform.tx = x;
  q.transform.ty = y;
  q.size = {w, h};
  return q;
}

TEST(ChangedAreas, AQuadsPixelsAreItsBoxWidenedAndCutToTheViewport) {
  const Size design{100, 100};
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    DrawQuad quad;
    Rect viewport;
    PixelRect pixels;
  };
  DrawQuad turned = box(50, 50, 10, 10);
  turned.transform.a = turned.transform.d = 0;
  turned.transform.b = 1, turned.transform.c = -1;  // a quarter turn about its corner
  DrawQuad broken = box(10, 10, 5, 5);
  broken.transform.tx = inf;
  const Case cases[] = {
      // y up in the scene, down in pixels.
      {"inside", box(10, 20, 30, 40), {0, 0, 100, 100}, {9, 39, 32, 42}},
      {"off whole pixels", box(10.5f, 20.25f, 3, 3), {0, 0, 100, 100}, {9, 75, 6, 6}},
      {"twice the size", box(10, 20, 30, 40), {0, 0, 200, 200}, {19, 79, 62, 82}},
      {"beside a border", box(10, 20, 30, 40), {12, 0, 100, 100}, {21, 39, 32, 42}},
      {"turned", turned, {0, 0, 100, 100}, {39, 39, 12, 12}},
      {"cut at the edge", box(-5, -5, 10, 10), {0, 0, 100, 100}, {0, 94, 6, 6}},
      {"far outside", box(1e30f, 1e30f, 10, 10), {0, 0, 100, 100}, {}},
      {"not a number", broken, {0, 0, 100, 100}, {0, 0, 100, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PixelRect got = pixelBoundsOf(c.quad, c.viewport, design);
    EXPECT_EQ(got, c.pixels) << got.x << " " << got.y << " " << got.width << " " << got.height;
  }
}

TEST(PresentedPicture, TellsWhereTheNextFrameDiffers) {
  const Rect viewport{0, 0, 100, 100};
  const Size design{100, 100};
  auto list = [](std::vector<DrawQuad> quads) {
    DrawList l;
    for (const DrawQuad& q : quads) l.add(q);
    return l;
  };
  const DrawQuad a = box(10, 10, 10, 10), b = box(60, 60, 10, 10), c = box(60, 10, 10, 10);
  PresentedPicture shown;
  EXPECT_TRUE(shown.changeTo(list({a, b}), viewport, design).whole);  // nothing shown yet
  shown.remember(list({a, b}), viewport, design);

  EXPECT_FALSE(shown.changeTo(list({a, b}), viewport, design).any);
  EXPECT_TRUE(shown.changeTo(list({a, b}), {0, 0, 200, 200}, design).whole);

  // b moved to where c is: both where it was and where it is now.
  FrameChange moved = shown.changeTo(list({a, c}), viewport, design);
  ASSERT_TRUE(moved.any && !moved.whole);
  ASSERT_EQ(moved.areas.size(), 2u);
  EXPECT_EQ(moved.areas[0], pixelBoundsOf(c, viewport, design));
  EXPECT_EQ(moved.areas[1], pixelBoundsOf(b, viewport, design));

  // One put in front: everything after it is matched with something else.
  FrameChange inserted = shown.changeTo(list({c, a, b}), viewport, design);
  ASSERT_TRUE(inserted.any && !inserted.whole);
  EXPECT_EQ(inserted.areas.size(), 3u);

  // One taken away; a quad outside the design area changes nothing.
  EXPECT_EQ(shown.changeTo(list({a}), viewport, design).areas,
            std::vector<PixelRect>{pixelBoundsOf(b, viewport, design)});
  EXPECT_FALSE(shown.changeTo(list({a, b, box(300, 300, 10, 10)}), viewport, design).any);
}

}  // namespace
