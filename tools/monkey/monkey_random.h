// The monkey's own random numbers, apart from the game's: seeded with the
// run's seed, so that the same seed sends the same events.
#pragma once

#include <cmath>
#include <cstdint>
#include <random>

namespace app {

class MonkeyRandom {
 public:
  explicit MonkeyRandom(uint64_t seed) : gen_(seed) {}

  // 0 .. n-1 (n > 0).
  uint64_t below(uint64_t n) { return gen_() % n; }
  // lo .. hi, both included.
  int64_t between(int64_t lo, int64_t hi) { return lo + int64_t(below(uint64_t(hi - lo) + 1)); }
  // Uniform in [0, 1).
  double unit() { return double(gen_() >> 11) * 0x1.0p-53; }
  double uniform(double lo, double hi) { return lo + (hi - lo) * unit(); }
  bool chance(double p) { return unit() < p; }
  // lo .. hi with short values as likely as long ones on a log scale: most
  // waits are a few frames, some are seconds.
  uint64_t logUniform(uint64_t lo, uint64_t hi) {
    const double v = std::exp(uniform(std::log(double(lo)), std::log(double(hi) + 1.0)));
    const uint64_t n = uint64_t(v);
    return n < lo ? lo : (n > hi ? hi : n);
  }

 private:
  std::mt19937_64 gen_;
};

}  // namespace app
