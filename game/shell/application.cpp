#include "game/shell/application.h"

#include <string>
#include <variant>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/store.h"
#include "game/shell/game_state.h"
#include "game/shell/scene_names.h"
#include "game/shell/scene_registry.h"
#include "game/shell/settings_keys.h"

namespace plumtoddle {

namespace {

std::unique_ptr<Application>& slot() {
  static std::unique_ptr<Application> app;
  return app;
}

constexpr const char* kMusic = "Humdrift.mp3";

}  // namespace

Application& Application::create() {
  // The game-wide variables live from library load to unload: a host that
  // makes its activity anew calls this again, and the play goes on.
  slot().reset();
  slot().reset(new Application());
  return *slot();
}

Application* Application::instance() { return slot().get(); }
void Application::destroy() { slot().reset(); }
Application::~Application() = default;

DesignChoice chooseDesignSize(float w, float h) {
  auto is = [&](float width, float height) { return w == width && h == height; };
  if (is(568, 320) || is(1136, 640)) return {{568, 320}, true, true};
  if (is(480, 320) || is(960, 640)) return {{480, 320}, true, false};
  // Any other window shape shows the 1024 x 768 layout whole and undistorted
  // (uniform scale, the scene's own bands beside it), never stretched.
  return {{1024, 768}, true, false};
}

bool Application::applicationDidFinishLaunching() {
  auto& director = engine::Director::get();
  if (!director.getView() && director.services().makeView) director.setView(director.services().makeView("Plumtoddle"));

  const engine::Size frame = director.getFrameSize();
  const DesignChoice choice = chooseDesignSize(frame.width, frame.height);
  director.setDesignResolution(choice.design, choice.showAll ? engine::FitPolicy::ShowAll : engine::FitPolicy::Stretch);
  if (choice.iphone5) isiphone5 = true;

  director.setDisplayStats(false);
  director.setAnimationInterval(1.0 / 60.0);

  auto& store = director.store();
  if (store.getInt(keys::kTemp, 0) != 1) {
    // A marker lost or damaged (absent, or not a number) beside a stored
    // sound choice is not a first run: the child's choice stays.
    const auto marker = store.get(keys::kTemp);
    const auto sound = store.get(keys::kIsMusicOn);
    const bool markerReadable =
        marker && !std::holds_alternative<bool>(*marker) && !std::holds_alternative<std::string>(*marker);
    const bool markerLost = !markerReadable && sound && std::holds_alternative<bool>(*sound);
    store.setInt(keys::kTemp, 1);
    store.flush();
    if (!markerLost) {
      store.setBool(keys::kIsMusicOn, true);
      store.flush();
    }
  }
  keys::restoreBoardCount();

  // Started whatever the sound setting: the settings panel mutes it.
  auto& audio = director.audio();
  audio.playBackgroundMusic(kMusic, true);
  audio.setBackgroundMusicVolume(0.5f);
  audio.setEffectsVolume(1.0f);

  for (const char* name : scenes::kFirstScenes) {
    if (auto scene = makeScene(name)) {
      director.runWithScene(std::move(scene));
      break;
    }
  }
  return true;
}

void Application::applicationDidEnterBackground() {
  auto& director = engine::Director::get();
  director.stopAnimation();
  director.audio().pauseBackgroundMusic();
  // A finger lifted while the app is away is never reported: the touches in
  // progress end here (a held piece goes home, a pressed button lets go).
  director.cancelTouches();
}

void Application::applicationWillEnterForeground() {
  auto& director = engine::Director::get();
  director.startAnimation();
  if (keys::isMusicOn()) director.audio().resumeBackgroundMusic();
}

}  // namespace plumtoddle
