// Records what the game does (scene changes, host calls, sounds, music,
// store writes, input switch, particles, web addresses) for the automation
// driver and the tests. Each event is a JSON object with "t" and "type".
#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class EventRecorder {
 public:
  // `event` must hold "type"; "t" is added from the clock.
  void record(nlohmann::json event);
  // Everything since the last drain, in order.
  std::vector<nlohmann::json> drain();
  // Everything ever recorded (tests).
  std::vector<nlohmann::json> all() const;
  // Events of one type (tests).
  std::vector<nlohmann::json> ofType(const std::string& type) const;
  void clear();
  void setClock(std::function<double()> clock) { clock_ = std::move(clock); }
  // Bounded memory: beyond this many undrained events the oldest are dropped.
  void setLimit(size_t limit) { limit_ = limit; }

 private:
  mutable std::mutex mutex_;
  std::vector<nlohmann::json> all_;
  size_t drained_ = 0;
  size_t limit_ = 200000;
  std::function<double()> clock_;
};

}  // namespace engine
