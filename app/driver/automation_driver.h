// The automation driver: commands from standard input (or one line at a
// time from a page), one JSON line per command, in order. See
// docs/automation.md.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/driver/driver_command.h"
#include "app/driver/driver_target.h"
#include "app/driver/game_entry.h"

namespace app {

class AutomationDriver {
 public:
  AutomationDriver(DriverTarget& target, GameEntry& game) : target_(target), game_(game) {}

  // Reads commands from `in` until quit or end of input, answering on `out`.
  // Returns the exit status (0).
  int run(std::FILE* in, std::FILE* out);
  // Parses and runs one line; the response object.
  nlohmann::json handleLine(const std::string& line);
  nlohmann::json execute(const DriverCommand& command);
  bool quitRequested() const { return quit_ || target_.quitRequested(); }
  // Called after every frame the driver runs (the monkey watches the game
  // frame by frame through it).
  void setFrameObserver(std::function<void()> observer) { frameObserver_ = std::move(observer); }

  // Input lines longer than this are refused whole.
  static constexpr size_t kMaxLine = 1 << 20;

 private:
  // Runs `frames` frames of the frame interval; stops early when the window
  // is closed.
  void runFrames(uint64_t frames);
  nlohmann::json withTime(nlohmann::json response) const;
  static nlohmann::json failure(const std::string& error);

  DriverTarget& target_;
  GameEntry& game_;
  std::function<void()> frameObserver_;
  bool touchDown_ = false;
  bool quit_ = false;
};

}  // namespace app
