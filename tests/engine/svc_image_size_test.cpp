// Picture sizes from PNG and JPEG headers, on crafted, truncated and hostile
// bytes and on the game's own assets.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "engine/headless.h"
#include "svc_test_support.h"

using svc_test::jpegHeader;
using svc_test::pngHeader;

namespace {

TEST(ImageSize, ReadsPngAndJpegHeaders) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    int w, h;
  };
  auto jpegWithFill = jpegHeader(300, 200);
  // Offset 2 is right behind the FF D8 start marker. JPEG allows extra FF bytes there, so a reader
  // must skip them and not take FF FF for a marker.
  jpegWithFill.insert(jpegWithFill.begin() + 2, {0xFF, 0xFF});  // fill bytes before a marker
  const std::vector<Case> cases = {
      {"png", pngHeader(1024, 768), 1024, 768},
      {"png large", pngHeader(40000, 1), 40000, 1},
      {"jpeg baseline", jpegHeader(640, 480), 640, 480},
      {"jpeg progressive", jpegHeader(17, 9, 14, true), 17, 9},
      {"jpeg with a big metadata segment", jpegHeader(8, 6, 60000), 8, 6},
      {"jpeg with fill bytes", jpegWithFill, 300, 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int w = 0, h = 0;
    ASSERT_TRUE(engine::readImageSize(c.bytes, w, h));
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
  }
}

TEST(ImageSize, RejectsWhatIsNotAPictureHeader) {
  auto zeroPng = pngHeader(0, 5);
  auto badChunk = pngHeader(5, 5);
  // Byte 12 follows the 8 signature bytes and the 4 length bytes, so this spoils the first letter
  // of the IHDR chunk name.
  badChunk[12] = 'X';
  // One more than the largest signed 32-bit value; stored in an int it would turn negative.
  auto hugePng = pngHeader(0x80000000u, 1);
  // FF DA starts the picture data, and no frame header with a size has come before it.
  auto scanFirst = std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0xDA, 0, 2};
  // The declared length 5 covers itself, the precision and the height. The width bytes are present
  // but lie outside the segment, so they must not be used.
  auto shortSof = std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0xC0, 0, 5, 8, 0, 1, 0, 1};
  // A segment length includes its own two bytes, so anything below 2 is invalid and gives a reader
  // no way forward.
  auto zeroLength = std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0xE0, 0, 0};
  auto notAMarker = std::vector<uint8_t>{0xFF, 0xD8, 0x12, 0x34};
  auto noHeight = jpegHeader(10, 0);
  const std::vector<std::vector<uint8_t>> cases = {{},       {0x89},     {0xFF},     {'G', 'I', 'F', '8', '9', 'a'},
                                                   zeroPng,  badChunk,   hugePng,    scanFirst,
                                                   shortSof, zeroLength, notAMarker, noHeight};
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    int w = -1, h = -1;
    EXPECT_FALSE(engine::readImageSize(cases[i], w, h));
  }
}

TEST(ImageSize, EveryTruncationAndRandomCorruptionIsHandled) {
  for (const auto& full : {pngHeader(12, 34), jpegHeader(56, 78, 100)}) {
    for (size_t n = 0; n < full.size(); ++n) {
      std::vector<uint8_t> cut(full.begin(), full.begin() + std::ptrdiff_t(n));
      int w = 0, h = 0;
      // A cut before the size is never a success; after it, the size is right.
      if (engine::readImageSize(cut, w, h)) {
        EXPECT_TRUE((w == 12 && h == 34) || (w == 56 && h == 78));
      }
    }
    // The fixed seed gives the same corruptions on every run, so a failure can be repeated.
    std::mt19937 gen(7);
    for (int round = 0; round < 2000; ++round) {
      auto bytes = full;
      for (int k = 0; k < 4; ++k) bytes[gen() % bytes.size()] = uint8_t(gen());
      int w = 0, h = 0;
      if (engine::readImageSize(bytes, w, h)) {
        // Corruption may hit the size bytes themselves and still leave a valid header, so the
        // exact size cannot be expected, only a positive one.
        EXPECT_TRUE(w > 0 && h > 0);
      }
    }
  }
}

TEST(ImageSize, FilesAreReadPastLargeMetadataAndMissingOnesFail) {
  svc_test::TempDir dir;
  // Segments of 64 KiB each: the size is only found beyond the first block.
  std::vector<uint8_t> bytes = {0xFF, 0xD8};
  for (int i = 0; i < 6; ++i) {
    // The length FF FF counts its own two bytes, hence 0xFFFF - 2 bytes of content. Six such
    // segments put the next marker 2 + 6 x 65537 = 393224 bytes into the file.
    bytes.insert(bytes.end(), {0xFF, 0xE1, 0xFF, 0xFF});
    bytes.insert(bytes.end(), 0xFFFF - 2, 0);
  }
  auto tail = jpegHeader(321, 123);
  // Skips the tail's own start marker, because the file already begins with one.
  bytes.insert(bytes.end(), tail.begin() + 2, tail.end());
  svc_test::writeFile(dir.file("big.jpeg"), bytes);
  int w = 0, h = 0;
  ASSERT_TRUE(engine::readImageFileSize(dir.file("big.jpeg"), w, h));
  EXPECT_EQ(w, 321);
  EXPECT_EQ(h, 123);
  // Only tail.size() - 2 bytes were appended, so this keeps two bytes of the tail: a marker
  // without its length.
  bytes.resize(bytes.size() - tail.size() + 4);  // cut before the frame header
  svc_test::writeFile(dir.file("cut.jpeg"), bytes);
  EXPECT_FALSE(engine::readImageFileSize(dir.file("cut.jpeg"), w, h));
  EXPECT_FALSE(engine::readImageFileSize(dir.file("none.png"), w, h));
  EXPECT_FALSE(engine::readImageFileSize(dir.path().string(), w, h));  // a folder
}

// Every picture the game ships has a readable size.
TEST(ImageSize, EveryAssetPictureHasASize) {
  namespace fs = std::filesystem;
  if (!fs::is_directory(PLUMTODDLE_ASSET_DIR)) GTEST_SKIP() << "no asset folder";
  int pictures = 0;
  for (const auto& e : fs::directory_iterator(PLUMTODDLE_ASSET_DIR)) {
    const std::string ext = e.path().extension().string();
    // The comparison is case-sensitive, so a name ending in ".PNG" is passed over. Subfolders are
    // not entered either.
    if (ext != ".png" && ext != ".jpeg" && ext != ".jpg") continue;
    SCOPED_TRACE(e.path().filename().string());
    int w = 0, h = 0;
    EXPECT_TRUE(engine::readImageFileSize(e.path().string(), w, h));
    EXPECT_GT(w, 0);
    ++pictures;
  }
  // An empty folder is reported as skipped, not as a pass that checked nothing.
  if (pictures == 0) GTEST_SKIP() << "no pictures in the asset folder yet";
}

}  // namespace
