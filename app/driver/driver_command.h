// One line of the automation driver's input, parsed. Parsing has no side
// effects: a line that does not parse changes nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct DriverCommand {
  enum class Kind {
    Step,
    Wait,
    Down,
    Move,
    Up,
    Tap,
    Drag,
    KeyBack,
    Background,
    Foreground,
    Host,
    Random,
    Scene,
    Events,
    Store,
    Screenshot,
    Quit
  };
  Kind kind = Kind::Scene;
  uint64_t frames = 0;           // step
  double seconds = 0;            // wait, drag
  float x1 = 0, y1 = 0;          // down, move, up, tap, drag start
  float x2 = 0, y2 = 0;          // drag end
  std::string text;              // host: callback name; screenshot: path
  std::vector<uint32_t> values;  // random
};

struct ParsedCommand {
  std::optional<DriverCommand> command;
  std::string error;  // one line, when command is empty
};

// The longest run one command may ask for, so that a typo cannot hang the
// driver for days: 10,000,000 frames (about 46 hours of game time).
inline constexpr uint64_t kMaxFrames = 10'000'000;

ParsedCommand parseDriverCommand(std::string_view line);

}  // namespace app
