// The part of a quad a renderer draws when its picture has transparent
// margins: the same pixels where the picture shows, nothing beyond it.
#include <gtest/gtest.h>

#include "engine/shown_part.h"

namespace {

using engine::DrawQuad;
using engine::QuadPart;

DrawQuad quadOf(float w, float h, float u0, float v0, float u1, float v1) {
  DrawQuad q;
  q.size = {w, h};
  q.u0 = u0, q.v0 = v0, q.u1 = u1, q.v1 = v1;
  return q;
}

// A 100 x 50 picture showing texels x 10..89, y 5..44 (its margins are
// 10 texels left and right, 5 at the top and bottom).
constexpr engine::TexelRect kShows{10, 5, 80, 40};

TEST(ShownPart, CutsTheQuadToWhereThePictureShowsInEitherDirection) {
  struct Case {
    const char* what;
    DrawQuad quad;
    QuadPart expected;  // x0 y0 x1 y1, u0 v0 u1 v1
  } cases[] = {
      {"whole picture at its size", quadOf(100, 50, 0, 0, 1, 1), {10, 5, 90, 45, 0.1f, 0.1f, 0.9f, 0.9f}},
      {"mirrored in u", quadOf(100, 50, 1, 0, 0, 1), {10, 5, 90, 45, 0.9f, 0.1f, 0.1f, 0.9f}},
      {"mirrored in v", quadOf(100, 50, 0, 1, 1, 0), {10, 5, 90, 45, 0.1f, 0.9f, 0.9f, 0.1f}},
      {"drawn twice its size", quadOf(200, 100, 0, 0, 1, 1), {20, 10, 180, 90, 0.1f, 0.1f, 0.9f, 0.9f}},
      // A bar drawn to 40%: its right edge is inside what shows and stays put.
      {"the left 40%", quadOf(40, 50, 0, 0, 0.4f, 1), {10, 5, 40, 45, 0.1f, 0.1f, 0.4f, 0.9f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QuadPart p{};
    ASSERT_TRUE(engine::shownPart(c.quad, kShows, 100, 50, p));
    const float got[8] = {p.x0, p.y0, p.x1, p.y1, p.u0, p.v0, p.u1, p.v1};
    const float want[8] = {c.expected.x0, c.expected.y0, c.expected.x1, c.expected.y1,
                           c.expected.u0, c.expected.v0, c.expected.u1, c.expected.v1};
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(got[i], want[i], 1e-4f) << "field " << i;
  }
}

TEST(ShownPart, NothingOfAQuadInsideTheMarginsShows) {
  QuadPart p{};
  EXPECT_FALSE(engine::shownPart(quadOf(5, 50, 0, 0, 0.05f, 1), kShows, 100, 50, p)) << "left margin only";
  EXPECT_FALSE(engine::shownPart(quadOf(100, 2, 0, 0.95f, 1, 1), kShows, 100, 50, p)) << "bottom margin only";
  EXPECT_FALSE(engine::shownPart(quadOf(1, 50, 0.02f, 0, 0.02f, 1), kShows, 100, 50, p)) << "one column in the margin";
  EXPECT_FALSE(engine::shownPart(quadOf(100, 50, 0, 0, 1, 1), {0, 0, 0, 0}, 100, 50, p)) << "a picture showing nothing";
}

TEST(ShownPart, AWholePictureAndTheCutQuadDrawTheSameSpot) {
  QuadPart p{};
  const DrawQuad q = quadOf(100, 50, 0, 0, 1, 1);
  ASSERT_TRUE(engine::shownPart(q, {0, 0, 100, 50}, 100, 50, p));
  EXPECT_EQ(p.x1, 100);
  EXPECT_EQ(p.y1, 50);
  DrawQuad moved = q;
  moved.transform = {2, 0, 0, 2, 30, 40};
  ASSERT_TRUE(engine::shownPart(moved, kShows, 100, 50, p));
  const DrawQuad cut = engine::cutTo(moved, p);
  // The cut quad's corner lands where the picture's texel (10, 45) did.
  const engine::Vec2 corner = cut.transform.apply({0, 0});
  EXPECT_FLOAT_EQ(corner.x, 30 + 2 * 10);
  EXPECT_FLOAT_EQ(corner.y, 40 + 2 * 5);
  EXPECT_FLOAT_EQ(cut.size.width, 80);
  EXPECT_FLOAT_EQ(cut.size.height, 40);
}

}  // namespace
