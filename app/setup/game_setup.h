// What every entry point (the desktop executable, the page, the Android
// core) does to put the game on its services, written once: the services
// installed in the director, the events kept, the asset root and the seed;
// the data folder made, its lock taken and the settings opened in it; and,
// when the run ends, the settings written and the director emptied while
// the services it used still exist.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/setup/data_dir.h"
#include "engine/director.h"
#include "engine/store.h"

namespace app {

struct GameSetupConfig {
  engine::Services services;
  std::string assetDir;
  // Where the settings live; empty (or a folder that cannot be made): they
  // are kept for this run only.
  std::string dataDir;
  // A driver reads the events (and lets go of what it has read); without
  // one, only the latest few are kept, so that hours of play cost no memory.
  bool driven = false;
  std::optional<uint64_t> seed;
  // The game's own settings keys, kept first when the settings file is full.
  engine::Store::KeyFilter ownKeys;
};

class GameSetup {
 public:
  static constexpr const char* kSettingsFile = "settings.json";
  // Events kept when no driver drains them.
  static constexpr size_t kUndrivenEventLimit = 256;

  explicit GameSetup(const GameSetupConfig& config);
  // The teardown: the settings written, the scenes, their textures and the
  // director's targets released, the director left without services or
  // store. Destroy the set-up before the services it was given.
  ~GameSetup();
  GameSetup(const GameSetup&) = delete;
  GameSetup& operator=(const GameSetup&) = delete;

  // The settings file, empty when the settings are kept for this run only.
  const std::string& settingsPath() const { return settingsPath_; }
  // False when another copy of the game holds the data folder: this one
  // plays with the settings it found but saves nothing.
  bool alone() const { return alone_; }
  void flushStore();

 private:
  std::unique_ptr<platform::DataDirLock> dataDirLock_;  // held while the store is open
  engine::Store store_;
  std::string settingsPath_;
  bool alone_ = true;
};

}  // namespace app
