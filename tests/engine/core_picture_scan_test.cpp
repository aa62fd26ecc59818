// What scanning a decoded picture tells a renderer: the pieces it draws a
// partly transparent picture in must leave out nothing that shows, keep
// nothing twice, and call opaque only what every filter draws opaque.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/picture_scan.h"

namespace {

using Alpha = std::function<uint8_t(int x, int y)>;

std::vector<uint8_t> pictureOf(int w, int h, const Alpha& alpha) {
  std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4, 90);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) rgba[(size_t(y) * size_t(w) + size_t(x)) * 4 + 3] = alpha(x, y);
  return rgba;
}

// A disc of radius `r` around (cx, cy) with an edge fading over 3 texels.
Alpha disc(float cx, float cy, float r) {
  return [=](int x, int y) {
    const float d = std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy);
    return uint8_t(d <= r - 3 ? 255 : d >= r ? 0 : std::lround(255 * (r - d) / 3));
  };
}

TEST(PictureScan, PiecesCoverWhatShowsOnceAndCallOpaqueOnlyWhatFilteringKeepsOpaque) {
  struct Case {
    const char* what;
    int w, h;
    Alpha alpha;
    bool someOpaque;  // whether opaque pieces are expected at all
  } cases[] = {
      {"a soft disc", 160, 140, disc(80, 70, 60), true},
      {"a ring: transparent in the middle", 150, 150,
       [](int x, int y) {
         const float d = std::hypot(float(x) - 75, float(y) - 75);
         return uint8_t(d > 30 && d < 70 ? 255 : 0);
       },
       true},
      {"two blobs side by side, apart", 220, 90,
       [](int x, int y) { return std::max(disc(50, 45, 40)(x, y), disc(170, 45, 40)(x, y)); }, true},
      {"a glass pane, partly transparent throughout", 96, 96, [](int, int) { return uint8_t(120); }, false},
      {"opaque to one edge", 128, 80, [](int x, int) { return uint8_t(x < 100 ? 255 : 0); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<uint8_t> rgba = pictureOf(c.w, c.h, c.alpha);
    const engine::PictureScan scan = engine::scanPicture(rgba.data(), c.w, c.h, c.w * 4);
    ASSERT_FALSE(scan.pieces.empty());
    std::vector<int> drawnBy(size_t(c.w) * size_t(c.h), 0);
    long opaqueTexels = 0;
    for (const engine::TexelPiece& piece : scan.pieces) {
      const engine::TexelRect& r = piece.rect;
      ASSERT_TRUE(r.x >= scan.kept.x && r.y >= scan.kept.y && r.x + r.width <= scan.kept.x + scan.kept.width &&
                  r.y + r.height <= scan.kept.y + scan.kept.height)
          << "a piece outside what shows";
      for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x) {
          ++drawnBy[size_t(y) * size_t(c.w) + size_t(x)];
          if (!piece.opaque) continue;
          ++opaqueTexels;
          // A linear sample at a pixel centre inside it reads this texel and the ones beside it.
          ASSERT_TRUE(x > 0 && y > 0 && x < c.w - 1 && y < c.h - 1) << "opaque at the edge " << x << "," << y;
          for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
              ASSERT_EQ(c.alpha(x + dx, y + dy), 255) << "called opaque next to " << x + dx << "," << y + dy;
        }
    }
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        bool shows = false;  // it, or a texel a filter reads with it, has some alpha
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int sx = x + dx, sy = y + dy;
            shows = shows || (sx >= 0 && sy >= 0 && sx < c.w && sy < c.h && c.alpha(sx, sy) != 0);
          }
        const int n = drawnBy[size_t(y) * size_t(c.w) + size_t(x)];
        ASSERT_LE(n, 1) << "drawn twice at " << x << "," << y;
        if (shows) {
          ASSERT_EQ(n, 1) << "left out at " << x << "," << y;
        }
      }
    EXPECT_EQ(opaqueTexels > 0, c.someOpaque);
  }
}

TEST(PictureScan, ADiscsPiecesBlendLessAndLeaveMoreUnblendedThanItsCore) {
  constexpr int w = 160, h = 140;
  const std::vector<uint8_t> rgba = pictureOf(w, h, disc(80, 70, 60));
  const engine::PictureScan scan = engine::scanPicture(rgba.data(), w, h, w * 4);
  long opaque = 0, blended = 0;
  for (const engine::TexelPiece& p : scan.pieces) (p.opaque ? opaque : blended) += long(p.rect.width) * p.rect.height;
  // Drawn by its core alone: the core unblended, the rest of what shows blended.
  const long core = long(scan.core.width) * scan.core.height;
  const long aroundCore = long(scan.kept.width) * scan.kept.height - core;
  ASSERT_GT(core, 0);
  EXPECT_GT(opaque, core);
  EXPECT_LT(double(blended), 0.8 * double(aroundCore));
}

TEST(PictureScan, OpaqueAndSmallPicturesAreDrawnWhole) {
  const std::vector<uint8_t> opaque = pictureOf(100, 100, [](int, int) { return uint8_t(255); });
  EXPECT_TRUE(engine::scanPicture(opaque.data(), 100, 100, 400).pieces.empty());
  const std::vector<uint8_t> small = pictureOf(40, 40, disc(20, 20, 18));
  EXPECT_TRUE(engine::scanPicture(small.data(), 40, 40, 160).pieces.empty());
}

}  // namespace
