/*
 * Draws numbers from a replaceable source once queued ones run out; a null source becomes a new
 * SystemRandom, so next() needs no null check.
 */
#include "engine/random.h"

namespace engine {

Random::Random() : source_(std::make_unique<SystemRandom>()) {}

void Random::setSource(std::unique_ptr<RandomSource> source) {
  source_ = source ? std::move(source) : std::make_unique<SystemRandom>();
}

uint32_t Random::next() {
  if (!queue_.empty()) {
    uint32_t v = queue_.front();
    queue_.pop_front();
    return v;
  }
  return source_->next();
}

void Random::queue(const std::vector<uint32_t>& values) { queue_.insert(queue_.end(), values.begin(), values.end()); }

}  // namespace engine
