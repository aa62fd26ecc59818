/*
 * Brings the whole game up inside the calling process on a headless runtime, and reads this
 * process's memory figures. The constructor installs the runtime's host and resets the game state
 * before launching; the destructor ends the application first, while host and runtime still exist.
 */
#include "tests/support/in_process_game.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/director.h"
#include "game/shell/application.h"
#include "game/shell/game_state.h"
#include "game/shell/host.h"
#include "game/shell/settings_keys.h"

namespace plumtoddle::testing {

InProcessGame::InProcessGame(const InProcessOptions& options) {
  std::string folder = (std::filesystem::temp_directory_path() / "plumtoddle-bot-XXXXXX").string();
  // mkdtemp replaces the X's in place, so folder then holds the real path.
  if (!mkdtemp(folder.data())) throw std::runtime_error("cannot make a temporary data folder");
  dataDir_ = folder;

  app::RuntimeConfig config;
  config.headless = true;
  config.automation = true;
  config.width = options.width;
  config.height = options.height;
  config.language = options.language;
  config.dataDir = dataDir_;
  config.assetDir = options.assetDir;
  config.seed = options.seed;
  config.ownKeys = keys::isGameKey;
  std::string error;
  runtime_ = app::Runtime::create(config, &error);
  if (!runtime_) throw std::runtime_error("runtime: " + error);
  setHost(&runtime_->host());
  resetGameState();  // a fresh run of the app, whatever ran before in this process
  Application::create().applicationDidFinishLaunching();
}

InProcessGame::~InProcessGame() {
  Application::destroy();
  setHost(nullptr);
  runtime_.reset();
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(dataDir_, ignored);
}

long residentKb(const char* field) {
  std::ifstream status("/proc/self/status");
  const std::string prefix = std::string(field) + ":";
  // For "VmRSS:   5120 kB", strtol skips the blanks and stops at the unit, giving 5120.
  for (std::string line; std::getline(status, line);)
    if (line.rfind(prefix, 0) == 0) return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
  return 0;
}

}  // namespace plumtoddle::testing
