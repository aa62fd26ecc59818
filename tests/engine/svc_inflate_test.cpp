// The bounded inflater on streams made by zlib: both containers, the bound
// at its edge, and broken streams.
#include "engine/inflate.h"

#include <gtest/gtest.h>

#include <random>

#include "svc_test_support.h"

namespace {

// Feeds the inflater streams compressed by zlib and checks that it returns the exact bytes or
// nothing. The refused flag separates a stream that is too large from one that is broken. The
// fixed seed gives the same input bytes on every run.
std::vector<uint8_t> noise(size_t n) {
  std::mt19937 random(7);
  std::vector<uint8_t> bytes(n);
  for (auto& b : bytes) b = uint8_t(random() % 16);  // compressible, not trivially
  return bytes;
}

TEST(Inflate, GzipAndZlibRoundTripUpToTheBound) {
  for (bool gzip : {true, false}) {
    SCOPED_TRACE(gzip ? "gzip" : "zlib");
    const auto small = noise(100000);
    EXPECT_EQ(engine::inflateGzipOrZlib(svc_test::compress(small, gzip)), small);
    EXPECT_EQ(engine::inflateGzipOrZlib(svc_test::compress({}, gzip)), std::vector<uint8_t>{});
    const std::vector<uint8_t> atBound(engine::kMaxInflatedBytes, 'a');
    // The flag starts at the opposite of the expected value, so a call that leaves it unwritten
    // fails.
    bool refused = true;
    EXPECT_EQ(engine::inflateGzipOrZlib(svc_test::compress(atBound, gzip), &refused), atBound);
    EXPECT_FALSE(refused);
    const std::vector<uint8_t> overBound(engine::kMaxInflatedBytes + 1, 'a');
    EXPECT_EQ(engine::inflateGzipOrZlib(svc_test::compress(overBound, gzip), &refused), std::nullopt);
    EXPECT_TRUE(refused);
  }
}

TEST(Inflate, BrokenStreamsAreRefused) {
  const auto bytes = noise(5000);
  for (bool gzip : {true, false}) {
    SCOPED_TRACE(gzip ? "gzip" : "zlib");
    const auto good = svc_test::compress(bytes, gzip);
    auto truncated = good;
    truncated.resize(good.size() / 2);
    auto badChecksum = good;
    // A gzip stream ends with a 4-byte checksum and a 4-byte length, so 8 from the end is the
    // checksum's first byte. A zlib stream ends with its checksum alone.
    badChecksum.at(good.size() - (gzip ? 8 : 1)) ^= 1;
    auto badData = good;
    badData.at(good.size() / 2) ^= 0x55;
    auto trailer = good;
    // One extra byte after a complete stream is enough for refusal.
    trailer.push_back(0);
    for (const auto& broken : {truncated, badChecksum, badData, trailer}) {
      bool refused = true;
      EXPECT_EQ(engine::inflateGzipOrZlib(broken, &refused), std::nullopt);
      EXPECT_FALSE(refused);  // broken, not too large
    }
  }
  EXPECT_EQ(engine::inflateGzipOrZlib({}), std::nullopt);
  EXPECT_EQ(engine::inflateGzipOrZlib({0x1f, 0x8b, 8, 0}), std::nullopt);  // a gzip header cut short
  EXPECT_EQ(engine::inflateGzipOrZlib(bytes), std::nullopt);               // not compressed at all
}

}  // namespace
