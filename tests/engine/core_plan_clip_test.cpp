// The play area's clip in whole pixels: its edges are where the area's own
// edges round to, so a letterboxed play area at a fractional scale loses no
// column to rounding and takes none of the bands beside it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/draw_plan.h"

namespace {

using namespace engine;

struct ClipCase {
  const char* window;
  Rect viewport;
  PixelRect expected;
};

TEST(PlanClip, EachEdgeIsWhereTheAreaEdgeRoundsTo) {
  const ClipCase cases[] = {
      // A 4:3 area letterboxed in 1000x700: 933.33 px wide from 33.33, ends at 966.67.
      {"1000x700", {33.333f, 0, 933.333f, 700}, {33, 0, 934, 700}},
      // 1367x768: 1024 wide from 171.5; a half rounds away from zero at both edges.
      {"1367x768", {171.5f, 0, 1024, 768}, {172, 0, 1024, 768}},
      // Bands above and below: 1024x900 with a 1024x768 area from 66.
      {"1024x900", {0, 66, 1024, 768}, {0, 66, 1024, 768}},
      // The whole window, nothing fractional.
      {"1024x768", {0, 0, 1024, 768}, {0, 0, 1024, 768}},
  };
  for (const ClipCase& c : cases) {
    SCOPED_TRACE(c.window);
    const PixelRect clip = PlanView{c.viewport, {1024, 768}, true}.clip();
    EXPECT_EQ(clip.x, c.expected.x);
    EXPECT_EQ(clip.y, c.expected.y);
    EXPECT_EQ(clip.width, c.expected.width);
    EXPECT_EQ(clip.height, c.expected.height);
    EXPECT_EQ(clip.x + clip.width, int(std::lround(c.viewport.origin.x + c.viewport.size.width)));
  }
}

}  // namespace
