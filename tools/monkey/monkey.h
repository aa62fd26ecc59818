// The monkey: `plumtoddle-monkey --headless --monkey N --seed S` launches the game
// as the automation driver does and sends it N random events (taps, drags,
// holds, the back key, background and foreground, waits), checking after
// every one that the game holds up (monkey_invariants.h). One summary line
// on success; on a failure the failing rule and the replayable event log.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/desktop/runtime.h"
#include "app/driver/game_entry.h"
#include "tools/monkey/monkey_options.h"

namespace app {

class MonkeyRun {
 public:
  // Takes the seed (a random one, printed, when none is given) and, unless
  // a data folder is given, makes a fresh temporary one so that runs start
  // from first launch and leave nothing behind. nullptr with `error` set
  // when that folder cannot be made.
  static std::unique_ptr<MonkeyRun> prepare(const MonkeyOptions& options, std::string* error);
  // Removes the temporary data folder.
  ~MonkeyRun();
  MonkeyRun(const MonkeyRun&) = delete;
  MonkeyRun& operator=(const MonkeyRun&) = delete;

  uint64_t seed() const { return seed_; }
  // The temporary data folder; empty when the given one is used.
  const std::string& temporaryDataDir() const { return tempDir_; }

  // Sends the events to the launched game. Exit status: 0 when every rule
  // held, 1 when one failed, 130 when interrupted (SIGINT, SIGTERM).
  int run(Runtime& runtime, GameEntry& game);

 private:
  MonkeyRun() = default;

  uint64_t events_ = 0;
  uint64_t seed_ = 0;
  bool selftest_ = false;
  std::string tempDir_;
};

}  // namespace app
