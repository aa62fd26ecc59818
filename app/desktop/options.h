// The command-line flags of `plumtoddle`, parsed without side effects so
// that they can be tested on their own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/log.h"

namespace app {

struct Options {
  bool headless = false;
  bool automation = false;
  bool fullscreen = false;
  // Fullscreen and the window cannot be closed; a grown-up quits by holding
  // a corner, then answering the exit question.
  bool kiosk = false;
  // The least important lines logged: Debug with --verbose, Warning with --quiet.
  engine::LogLevel logLevel = engine::LogLevel::Info;
  std::optional<uint64_t> seed;  // the full 64 bits
  std::string dataDir;           // empty: the per-user data folder
  int width = 1024, height = 768;
  std::string language;  // empty: from the environment
  std::string assetDir;  // empty: found relative to the executable
};

struct ParseOutcome {
  enum class Action { Run, Help, Version, Error };
  Action action = Action::Run;
  Options options;
  std::string error;  // one line naming the flag, for Action::Error
};

// `args` without the program name. Flags take their value as the next
// argument or after '=' ("--seed 7", "--seed=7").
ParseOutcome parseOptions(const std::vector<std::string>& args);
std::string usageText();
std::string versionText();

}  // namespace app
