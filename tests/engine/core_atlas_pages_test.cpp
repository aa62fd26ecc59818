// Where pictures go on shared atlas pages, with which texels around them,
// and what stays alone (the pixels drawn from pages: tests/gles).
#include <gtest/gtest.h>

#include <vector>

#include "engine/atlas_pages.h"

namespace {

using engine::AtlasRules;
using engine::AtlasShelves;
using engine::TexelRect;

struct Page : engine::AtlasPage {
  explicit Page(int size) : engine::AtlasPage(size) {}
};

TEST(AtlasPages, PicturesFillAPageBeforeANewOneIsMadeAndTooBigOnesAreRefused) {
  AtlasShelves shelves;
  std::vector<int> sizes;  // of the pages made, in order
  auto newPage = [&](int size) {
    sizes.push_back(size);
    return std::make_shared<Page>(size);
  };
  // Shown parts of 510 (512 with the border): the small first page takes
  // two shelves of two, the full-size ones four shelves of four.
  std::vector<AtlasShelves::Placed> kept;
  for (int i = 0; i < 17; ++i) {
    auto placed = shelves.place(600, 520, {5, 3, 510, 510}, newPage);
    ASSERT_TRUE(placed) << i;
    kept.push_back(*placed);
  }
  EXPECT_EQ(sizes, (std::vector<int>{AtlasRules::kFirstPageSize, AtlasRules::kPageSize}));
  EXPECT_EQ(shelves.pagesMade(), 2u);
  EXPECT_EQ(kept[0].page, kept[3].page);
  EXPECT_NE(kept[3].page, kept[4].page);
  EXPECT_EQ(kept[4].page, kept[16].page);
  EXPECT_EQ(kept[0].place.pageSize, AtlasRules::kFirstPageSize);
  EXPECT_EQ(kept[4].place.pageSize, AtlasRules::kPageSize);
  // The shown part's first texel lies inside the border: the picture's
  // (0, 0) is that far before it.
  EXPECT_EQ(kept[0].place.x, 1 - 5);
  EXPECT_EQ(kept[0].place.y, 1 - 3);
  EXPECT_EQ(kept[3].place.x, 512 + 1 - 5);
  EXPECT_EQ(kept[3].place.y, 512 + 1 - 3);
  EXPECT_EQ(kept[9].place.x, 512 + 1 - 5);
  EXPECT_EQ(kept[9].place.y, 512 + 1 - 3);

  EXPECT_FALSE(shelves.place(600, 600, {0, 0, AtlasRules::kMaxSide + 1, 10}, newPage));
  EXPECT_FALSE(shelves.place(100, 100, {0, 0, 0, 10}, newPage));
  EXPECT_FALSE(shelves.place(100, 100, {90, 0, 20, 10}, newPage)) << "a part beyond its picture";
  EXPECT_FALSE(AtlasShelves().place(10, 10, {0, 0, 10, 10}, [](int) { return std::shared_ptr<engine::AtlasPage>(); }))
      << "no page can be made";
  // A page lets go when its last picture does: the next goes on a new one.
  kept.clear();
  ASSERT_TRUE(shelves.place(10, 10, {0, 0, 10, 10}, newPage));
  EXPECT_EQ(sizes.size(), 3u);
  EXPECT_EQ(sizes.back(), AtlasRules::kPageSize);
}

TEST(AtlasPages, ABlockRepeatsThePartsEdgeTexelsAroundIt) {
  // A 4 x 3 picture, each texel (x, y) = {x, y, 7, 9}; its part x 1..2, y 1..2.
  std::vector<uint8_t> pixels;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) pixels.insert(pixels.end(), {uint8_t(x), uint8_t(y), 7, 9});
  const engine::AtlasBlock b = engine::atlasBlock(pixels.data(), 16, {1, 1, 2, 2}, 100, 50);
  EXPECT_EQ(b.x, 99);
  EXPECT_EQ(b.y, 49);
  ASSERT_EQ(b.width, 4);
  ASSERT_EQ(b.height, 4);
  auto at = [&](int x, int y) {
    return std::vector<int>(b.pixels.begin() + (y * 4 + x) * 4, b.pixels.begin() + (y * 4 + x) * 4 + 2);
  };
  EXPECT_EQ(at(0, 0), (std::vector<int>{1, 1}));  // the corner repeats the part's corner
  EXPECT_EQ(at(1, 1), (std::vector<int>{1, 1}));
  EXPECT_EQ(at(2, 2), (std::vector<int>{2, 2}));
  EXPECT_EQ(at(3, 1), (std::vector<int>{2, 1}));  // right border: the part's last column
  EXPECT_EQ(at(2, 3), (std::vector<int>{2, 2}));  // bottom border: its last row, not the picture's row 3
  EXPECT_EQ(b.pixels[3], 9);
}

TEST(AtlasPages, WhatGoesOnAPageAndHowItIsSampled) {
  engine::PictureScan partly;
  partly.kept = {0, 0, 100, 80};
  EXPECT_TRUE(AtlasRules::goesOnPage(partly));
  engine::PictureScan opaque = partly;
  opaque.opaque = true;
  EXPECT_FALSE(AtlasRules::goesOnPage(opaque));
  engine::PictureScan big = partly;
  big.kept = {0, 0, 700, 80};
  EXPECT_FALSE(AtlasRules::goesOnPage(big));
  EXPECT_FALSE(AtlasRules::goesOnPage(engine::PictureScan{}));  // nothing shows
  EXPECT_TRUE(AtlasRules::samplesNearest(true, false));
  EXPECT_FALSE(AtlasRules::samplesNearest(true, true));

  const engine::AtlasPlace place{-4, 10, 20, 40};
  const engine::Vec2 uv = place.pageUv({0.5f, 1.0f});
  EXPECT_FLOAT_EQ(uv.x, 6.0f / AtlasRules::kPageSize);
  EXPECT_FLOAT_EQ(uv.y, 50.0f / AtlasRules::kPageSize);
  const engine::AtlasPlace onFirst{-4, 10, 20, 40, AtlasRules::kFirstPageSize};
  EXPECT_FLOAT_EQ(onFirst.pageUv({0.5f, 1.0f}).x, 6.0f / AtlasRules::kFirstPageSize);
}

}  // namespace
