// The engine's random numbers: a queue of exact values first (tests and the
// driver's `random` command), then the generator.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <random>
#include <vector>

#include "engine/services.h"

namespace engine {

// Seedable generator for reproducible runs. Every bit of the seed counts;
// seeds below 2^32 give the sequences they always gave (replays keep working).
class SeededRandom : public RandomSource {
 public:
  explicit SeededRandom(uint64_t seed) : gen_(uint32_t(seed)) {
    if (seed >> 32) {
      std::seed_seq both{uint32_t(seed), uint32_t(seed >> 32)};
      gen_.seed(both);
    }
  }
  uint32_t next() override { return static_cast<uint32_t>(gen_()); }

 private:
  std::mt19937 gen_;
};

// The platform generator (std::random_device).
class SystemRandom : public RandomSource {
 public:
  uint32_t next() override { return dev_(); }

 private:
  std::random_device dev_;
};

class Random {
 public:
  Random();
  void setSource(std::unique_ptr<RandomSource> source);
  uint32_t next();
  void queue(const std::vector<uint32_t>& values);
  size_t queued() const { return queue_.size(); }
  void clearQueue() { queue_.clear(); }

 private:
  std::unique_ptr<RandomSource> source_;
  std::deque<uint32_t> queue_;
};

}  // namespace engine
