/*
 * Watches the running game for input that stays off and for too many nodes or textures, and
 * gathers figures for the summary. The checks read the engine's director, keep the highest value
 * seen and compare the current one with its limit. A broken limit is only recorded, so the caller
 * has to ask for the failure and stop the run itself.
 */
#include "tools/monkey/monkey_invariants.h"

#include <algorithm>
#include <cstdio>

#include "engine/director.h"
#include "engine/event_recorder.h"
#include "engine/node.h"

namespace app {

namespace {

// `fmt` must take exactly two floating-point values, which is why counts are passed as doubles and
// printed with "%.0f". Longer text is cut at 159 characters.
std::string format(const char* fmt, double a, double b) {
  char buf[160];
  std::snprintf(buf, sizeof buf, fmt, a, b);
  return buf;
}

}  // namespace

bool MonkeyInvariants::inputOn() const { return !fakeStuckInput_ && engine::Director::get().isDispatchingInput(); }

void MonkeyInvariants::afterFrame() {
  auto& d = engine::Director::get();
  // Frames in the background do not count: nothing moves, nothing can be
  // touched, and the stretch goes on when the game comes back.
  const double dt = d.getTime() - lastTime_;
  // Updated in the background too, or the first frame after coming back would add all the time
  // away to the stretch.
  lastTime_ = d.getTime();
  if (d.isAnimating()) {
    // One frame with input on starts the stretch again from zero: 5 s off, a frame on and 5 s off
    // stay below a limit of 8 s.
    offStretch_ = inputOn() ? 0.0 : offStretch_ + dt;
    maxOffStretch_ = std::max(maxOffStretch_, offStretch_);
    // The small margin keeps rounding in the summed frame times from failing a stretch that just
    // reaches the limit.
    if (offStretch_ > limits_.maxInputOffSeconds + 1e-9)
      fail(
          format("input dispatch off for more than %.0f s in a row (%.2f s)", limits_.maxInputOffSeconds, offStretch_));
  }
  checkCounts();
}

void MonkeyInvariants::checkCounts() {
  auto& d = engine::Director::get();
  const size_t nodes = engine::Node::liveCount();
  const size_t textures = d.textures().size();
  maxNodes_ = std::max(maxNodes_, nodes);
  maxTextures_ = std::max(maxTextures_, textures);
  if (nodes > limits_.maxNodes)
    fail(format("%.0f live nodes, more than the bound of %.0f", double(nodes), double(limits_.maxNodes)));
  if (textures > limits_.maxTextures)
    fail(format("%.0f textures cached, more than the bound of %.0f", double(textures), double(limits_.maxTextures)));
}

void MonkeyInvariants::afterEvent() {
  engine::EventRecorder& events = engine::Director::get().events();
  for (const auto& e : events.drain()) {
    ++recorded_;
    if (e.value("type", "") == "scene") ++screens_[e.value("name", "?")];
  }
  // The recorder keeps drained events too, up to its limit: read, they are
  // only memory.
  events.clear();
}

void MonkeyInvariants::fail(const std::string& what) {
  if (failure_.empty()) failure_ = what;
}

std::string MonkeyInvariants::figures() const {
  // The map is sorted by name, so equal counts give equal text.
  auto counts = [](const std::map<std::string, uint64_t>& m) {
    std::string out;
    for (const auto& [name, count] : m) out += " " + name + " " + std::to_string(count);
    return out;
  };
  uint64_t probes = 0;
  for (const auto& entry : probes_) probes += entry.second;
  char buf[256];
  std::snprintf(buf, sizeof buf, "max input off %.2f s, max nodes %zu, max textures %zu, %llu game events recorded",
                maxOffStretch_, maxNodes_, maxTextures_, static_cast<unsigned long long>(recorded_));
  return std::string(buf) + "; screens:" + counts(screens_) + "; back probes " + std::to_string(probes) + ":" +
         counts(probes_) + " (and " + std::to_string(probesSkipped_) + " on the title, skipped)";
}

}  // namespace app
