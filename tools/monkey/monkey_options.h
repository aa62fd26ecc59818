// The flags of `plumtoddle-monkey`: the game's own flags (app/desktop/options.h)
// and the monkey's, parsed without side effects.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/desktop/options.h"

namespace app {

struct MonkeyOptions {
  Options game;           // the game's flags, as plumtoddle takes them
  uint64_t events = 0;    // --monkey N: how many random events
  bool selftest = false;  // --monkey-selftest: from halfway input is seen as stuck off
};

struct MonkeyParseOutcome {
  ParseOutcome::Action action = ParseOutcome::Action::Run;
  MonkeyOptions options;
  std::string error;  // one line naming the flag, for Action::Error
};

// `args` without the program name; --monkey N is required and --headless
// with it, --automation cannot be combined with it.
MonkeyParseOutcome parseMonkeyOptions(const std::vector<std::string>& args);
std::string monkeyUsageText();

}  // namespace app
