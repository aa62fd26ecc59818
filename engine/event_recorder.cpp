/*
 * Keeps a mutex-guarded, bounded queue of JSON events, together with a count of how many entries
 * at its front were already handed out. Recording stamps an event, appends it at the back and
 * trims from the front; draining returns what lies past the count. Whatever removes entries
 * adjusts the count under the same lock, so it never exceeds the queue's length.
 */
#include "engine/event_recorder.h"

#include "engine/log.h"

namespace engine {

void EventRecorder::record(nlohmann::json event) {
  if (!event.is_object() || !event.contains("type") || !event["type"].is_string()) {
    logLine("events: dropped an event without a type: " +
            event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    return;
  }
  // Whoever reads the events must be able to print them: invalid UTF-8 (a
  // stored string, a file name) is replaced here, once.
  try {
    (void)event.dump();
  } catch (const nlohmann::json::type_error&) {
    event = nlohmann::json::parse(event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  }
  // The clock is called with this lock held, so it must not call back into the recorder: the mutex
  // is not recursive.
  std::lock_guard lock(mutex_);
  event["t"] = clock_ ? clock_() : 0.0;
  events_.push_back(std::move(event));
  trimLocked();
}

std::vector<nlohmann::json> EventRecorder::drain() {
  std::lock_guard lock(mutex_);
  const auto fresh = events_.begin() + static_cast<std::ptrdiff_t>(drained_);
  if (!keepDrained_) {
    std::vector<nlohmann::json> out(std::make_move_iterator(fresh), std::make_move_iterator(events_.end()));
    events_.clear();
    drained_ = 0;
    return out;
  }
  std::vector<nlohmann::json> out(fresh, events_.end());
  drained_ = events_.size();
  return out;
}

std::vector<nlohmann::json> EventRecorder::all() const {
  std::lock_guard lock(mutex_);
  return {events_.begin(), events_.end()};
}

std::vector<nlohmann::json> EventRecorder::ofType(const std::string& type) const {
  std::lock_guard lock(mutex_);
  std::vector<nlohmann::json> out;
  for (const auto& e : events_)
    if (e["type"] == type) out.push_back(e);
  return out;
}

void EventRecorder::clear() {
  std::lock_guard lock(mutex_);
  events_.clear();
  drained_ = 0;
}

void EventRecorder::setLimit(size_t limit) {
  std::lock_guard lock(mutex_);
  // With a limit of 0 the trim in record() would remove the very event just added.
  limit_ = limit == 0 ? 1 : limit;
  trimLocked();
}

size_t EventRecorder::dropped() const {
  std::lock_guard lock(mutex_);
  return dropped_;
}

void EventRecorder::setKeepDrained(bool keep) {
  std::lock_guard lock(mutex_);
  keepDrained_ = keep;
  if (!keep) {
    events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(drained_));
    drained_ = 0;
  }
}

void EventRecorder::trimLocked() {
  while (events_.size() > limit_) {
    events_.pop_front();
    // Drained entries lie at the front, so the popped one was drained whenever the count is above
    // 0. With 5 held, 3 drained and a limit of 4, one pop leaves 4 held and 2 drained.
    if (drained_ > 0) --drained_;
    ++dropped_;
  }
}

}  // namespace engine
