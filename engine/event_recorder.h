// Records what the game does (scene changes, host calls, sounds, music,
// store writes, input switch, particles, web addresses) for the automation
// driver and the tests. Each event is a JSON object with "t" and "type".
#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class EventRecorder {
 public:
  // `event` must be an object holding "type" (anything else is logged and
  // dropped); "t" is added from the clock (0 without one). Thread-safe.
  void record(nlohmann::json event);
  // Everything since the last drain, in order.
  std::vector<nlohmann::json> drain();
  // Everything still held, drained or not (tests).
  std::vector<nlohmann::json> all() const;
  // Events of one type (tests).
  std::vector<nlohmann::json> ofType(const std::string& type) const;
  void clear();
  void setClock(std::function<double()> clock) { clock_ = std::move(clock); }
  // Bounded memory: at most this many events are held; beyond it the oldest
  // go first (drained ones before undrained ones).
  void setLimit(size_t limit);
  // How many events were dropped by the limit so far.
  size_t dropped() const;
  // Whether drained events stay held for all() and ofType() (the default,
  // for tests). A program whose reader takes events only by drain() (the
  // automation driver, the host bridge) turns it off, so that what was read
  // is let go at once and a long session does not fill up to the limit.
  void setKeepDrained(bool keep);

 private:
  void trimLocked();
  mutable std::mutex mutex_;
  std::deque<nlohmann::json> events_;
  size_t drained_ = 0;  // the first drained_ entries of events_ were drained
  size_t limit_ = 200000;
  size_t dropped_ = 0;
  bool keepDrained_ = true;
  std::function<double()> clock_;
};

}  // namespace engine
