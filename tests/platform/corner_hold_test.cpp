#include "app/desktop/corner_hold.h"

#include <gtest/gtest.h>

namespace {

using app::CornerHold;

TEST(CornerHold, CornersScaleWithTheWindow) {
  const engine::Size big{1024, 768}, small{568, 320};
  EXPECT_EQ(CornerHold::cornerOf({5, 5}, big), 0);
  EXPECT_EQ(CornerHold::cornerOf({1020, 5}, big), 1);
  EXPECT_EQ(CornerHold::cornerOf({5, 760}, big), 2);
  EXPECT_EQ(CornerHold::cornerOf({1020, 760}, big), 3);
  EXPECT_EQ(CornerHold::cornerOf({90, 5}, big), 0);  // 12% of 768
  EXPECT_FALSE(CornerHold::cornerOf({95, 5}, big));
  EXPECT_FALSE(CornerHold::cornerOf({90, 5}, small));
  EXPECT_FALSE(CornerHold::cornerOf({512, 384}, big));
  EXPECT_FALSE(CornerHold::cornerOf({-1, 5}, big));
}

// One finger held still: once, at 3 s. A second finger neither restarts nor
// spoils it; lifting or leaving the corner ends it.
TEST(CornerHold, FiresOnceForTheHeldTouch) {
  const engine::Size design{1024, 768};
  CornerHold hold;
  hold.began(1, {5, 5}, design, 10.0);
  hold.began(2, {1020, 760}, design, 11.0);
  hold.moved(2, {500, 500});
  EXPECT_FALSE(hold.update(12.99));
  EXPECT_TRUE(hold.update(13.0));
  EXPECT_FALSE(hold.update(20.0));

  hold.ended(1);
  hold.began(3, {5, 5}, design, 30.0);
  hold.moved(3, {200, 5});
  EXPECT_FALSE(hold.update(40.0));
  hold.ended(3);
  hold.began(4, {500, 5}, design, 50.0);
  EXPECT_FALSE(hold.update(60.0));
}

// The play area of a wide window lies between bands: its scene points are
// carried to the window's own pixels, so a corner is the window's corner.
TEST(CornerHold, TheWindowsRealCornersAtEveryShape) {
  const engine::Size design{1024, 768};
  struct Shape {
    engine::Size window;
    engine::Rect viewport;  // the play area shown uniformly, centred
  };
  for (const Shape& s : {Shape{{1024, 768}, {0, 0, 1024, 768}}, Shape{{1920, 1080}, {240, 0, 1440, 1080}},
                         Shape{{1680, 1050}, {140, 0, 1400, 1050}}, Shape{{1280, 800}, {106.67f, 0, 1066.67f, 800}}}) {
    SCOPED_TRACE(std::to_string(int(s.window.width)) + "x" + std::to_string(int(s.window.height)));
    const float k = s.viewport.size.width / design.width;
    // Scene points of the window's four corner pixels (a band's corner too).
    const float left = -s.viewport.origin.x / k, right = (s.window.width - s.viewport.origin.x) / k;
    for (engine::Vec2 scene : {engine::Vec2{left + 2, 2}, engine::Vec2{right - 2, 2}, engine::Vec2{left + 2, 766},
                               engine::Vec2{right - 2, 766}}) {
      const engine::Vec2 at = CornerHold::windowPoint(scene, s.viewport, design);
      EXPECT_TRUE(CornerHold::cornerOf(at, s.window)) << scene.x << "," << scene.y;
    }
    // The play area's own corner is no window corner when bands are beside it.
    const engine::Vec2 inner = CornerHold::windowPoint({2, 2}, s.viewport, design);
    EXPECT_EQ(CornerHold::cornerOf(inner, s.window).has_value(), s.viewport.origin.x < 1);
  }
}

TEST(CornerHold, AHoldThatStartsOnAButtonNeverCounts) {
  const engine::Size window{1024, 768};
  CornerHold hold;
  hold.began(1, {1010, 10}, window, 0.0, /*onButton=*/true);
  EXPECT_FALSE(hold.update(10.0));
  hold.ended(1);
  hold.began(2, {1010, 10}, window, 20.0);
  EXPECT_TRUE(hold.update(23.0));
}

}  // namespace
