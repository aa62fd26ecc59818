// The random events the monkey sends, each a short list of automation
// driver commands, so that the event log replays through the driver.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/driver/driver_command.h"
#include "engine/geometry.h"
#include "tools/monkey/monkey_random.h"
#include "tools/monkey/monkey_targets.h"

namespace app {

struct MonkeyEvent {
  enum class Kind { Tap, Drag, Hold, Back, BackgroundPair, Wait, BackProbe };
  Kind kind = Kind::Wait;
  // Empty for a back probe: the monkey decides its commands as it runs it.
  std::vector<DriverCommand> commands;
};

const char* eventKindName(MonkeyEvent::Kind kind);

// The stream of events, from the monkey's own random numbers. It keeps a
// mood for a stretch of events: mostly playing (touching and dragging what
// can be touched, rarely leaving), so that it gets deep into the game, and
// now and then wild (anything, the back key and the ways out included).
// Every stretch ends with a back probe, so that the deepest screens
// reached are probed too.
class MonkeyEvents {
 public:
  explicit MonkeyEvents(uint64_t seed) : random_(seed) {}

  // `targets` is asked only when the event aims at something touchable
  // (reading the scene costs more than most events).
  MonkeyEvent next(engine::Size design, const std::function<std::vector<TouchTarget>()>& targets);

 private:
  MonkeyRandom random_;
  bool wild_ = false;
  uint64_t moodLeft_ = 0;
};

// Commands with the values the driver reads back exactly from driverLine():
// coordinates in tenths, durations in hundredths of a second.
DriverCommand stepCommand(uint64_t frames);
DriverCommand backKeyCommand();

// The command as one line of driver input (parseDriverCommand gives it back).
std::string driverLine(const DriverCommand& command);
// The same into `buf` without allocating (snprintf's result); a crash report
// uses it.
int formatDriverLine(const DriverCommand& command, char* buf, size_t size);

}  // namespace app
