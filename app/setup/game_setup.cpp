#include "app/setup/game_setup.h"

#include "engine/director.h"
#include "engine/event_recorder.h"
#include "engine/log.h"
#include "engine/random.h"

namespace app {

GameSetup::GameSetup(const GameSetupConfig& config) {
  auto& director = engine::Director::get();
  director.setServices(config.services);
  // The driver reads events only by draining them: what it has read is let go.
  director.events().setKeepDrained(false);
  if (!config.driven) director.events().setLimit(kUndrivenEventLimit);
  director.assets().setRoot(config.assetDir);
  if (config.seed) director.random().setSource(std::make_unique<engine::SeededRandom>(*config.seed));

  std::string dirError;
  if (platform::ensureDir(config.dataDir, &dirError)) {
    dataDirLock_ = std::make_unique<platform::DataDirLock>(config.dataDir);
    alone_ = dataDirLock_->state() != platform::DataDirLock::State::HeldByAnother;
    if (!alone_)
      engine::logLine("settings: another copy of the game is using " + config.dataDir +
                      "; this one plays with its settings but saves nothing");
    settingsPath_ = config.dataDir + "/" + kSettingsFile;
    store_.setOwnKeys(config.ownKeys);
    store_.open(settingsPath_, alone_ ? engine::Store::Mode::ReadWrite : engine::Store::Mode::ReadOnly);
  } else {
    engine::logLine("settings: " + dirError + "; settings are kept for this run only");
  }
  director.setStore(&store_);
}

GameSetup::~GameSetup() {
  flushStore();
  // Scenes, their textures and the director's offscreen targets go while
  // the renderer they were made on still exists.
  engine::Director::reset();
  auto& director = engine::Director::get();
  director.textures().clear();
  director.setServices({});
  director.setStore(nullptr);
}

void GameSetup::flushStore() {
  if (!settingsPath_.empty()) store_.flush();
}

}  // namespace app
