#include <gtest/gtest.h>

#include "engine/random.h"

namespace {

// A source that counts, so the order of queue and source is visible.
class CountingSource : public engine::RandomSource {
 public:
  uint32_t next() override { return 1000 + n_++; }

 private:
  uint32_t n_ = 0;
};

TEST(Random, QueuedValuesComeFirstThenTheSource) {
  engine::Random r;
  r.setSource(std::make_unique<CountingSource>());
  r.queue({7, 0xFFFFFFFFu});
  r.queue({3});
  EXPECT_EQ(r.queued(), 3u);
  EXPECT_EQ(r.next(), 7u);
  EXPECT_EQ(r.next(), 0xFFFFFFFFu);
  EXPECT_EQ(r.next(), 3u);
  EXPECT_EQ(r.next(), 1000u);
  r.queue({5});
  EXPECT_EQ(r.next(), 5u);
  EXPECT_EQ(r.next(), 1001u);
  r.queue({9});
  r.clearQueue();
  EXPECT_EQ(r.next(), 1002u);
}

TEST(Random, SeededSourcesRepeatAndDiffer) {
  engine::SeededRandom a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 16; ++i) {
    uint32_t va = a.next();
    EXPECT_EQ(va, b.next());
    differs |= va != c.next();
  }
  EXPECT_TRUE(differs);
}

// Seeds that agree in their low 32 bits still play different games, and
// seeds below 2^32 keep the sequences recorded replays were made with.
TEST(Random, EveryBitOfTheSeedCounts) {
  const std::pair<uint64_t, uint64_t> pairs[] = {
      {1, (uint64_t(1) << 32) + 1}, {0, uint64_t(1) << 63}, {7, (uint64_t(7) << 40) | 7}, {~uint64_t(0), 0xFFFFFFFFu}};
  for (auto [low, high] : pairs) {
    engine::SeededRandom a(low), b(high);
    bool differs = false;
    for (int i = 0; i < 8; ++i) differs |= a.next() != b.next();
    EXPECT_TRUE(differs) << low << " and " << high;
  }
  std::mt19937 recorded(12345);
  engine::SeededRandom same(12345);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(same.next(), recorded());
}

TEST(Random, ANullSourceFallsBackToTheSystemGenerator) {
  engine::Random r;
  r.setSource(nullptr);
  // Two system draws of 32 bits are equal with probability 2^-32 per pair.
  bool differs = false;
  uint32_t first = r.next();
  for (int i = 0; i < 4; ++i) differs |= r.next() != first;
  EXPECT_TRUE(differs);
}

}  // namespace
