/*
 * Builds the list of screens to draw and brings the game to each one's moment without a window or
 * sound. Staging tears down the previous run, gives a reset director the caller's pictures and
 * text, launches the game, overwrites its progress globals, then ticks to the moment wanted.
 * Drawing is left to the caller, between staging and the final teardown. The host, audio and
 * device are shared by all runs.
 */
#include "game_screens.h"

#include <memory>

#include "engine/headless.h"
#include "engine/random.h"
#include "game/shell/application.h"
#include "game/shell/game_state.h"
#include "game/shell/host.h"
#include "game/shell/scene_registry.h"
#include "tests/support/recording_host.h"
#include "tests/support/stage_games.h"

namespace gles_cases {

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Quiet {
  plumtoddle::RecordingHost host;
  engine::SilentAudio audio;
  engine::FixedDevice device;
};
Quiet& quiet() {
  static Quiet q;
  return q;
}

}  // namespace

// The radial Level_Screen becomes "Level_Screen_transition", which keeps it apart from the plain
// one. Height is not part of the label.
std::string GameScreen::label() const {
  std::string s = name;
  if (transition != engine::TransitionType::None) s += "_transition";
  if (width != 1024) s += "_" + std::to_string(width);
  return s;
}

const std::vector<GameScreen>& gameScreens() {
  static const std::vector<GameScreen> screens = [] {
    std::vector<GameScreen> list = {{"Main_Screen", 4.0}, {"Level_Screen", 1.5}, {"Train_view", 3.0}};
    // Every learning game of the stage table.
    static const std::vector<std::string> games = plumtoddle::testing::stageTableGames();
    // GameScreen keeps only the pointer, so these strings must stay alive and unchanged as long as
    // the list; hence the static vector.
    for (const std::string& game : games) list.push_back({game.c_str(), 2.0});
    list.push_back({"Board_view", 2.0});
    // Half-way through the sweep from the title to the character select.
    list.push_back({"Level_Screen", 0.5, engine::TransitionType::Radial});
    // A large screen: the sharp pictures, two pixels a unit.
    list.push_back({games.front().c_str(), 2.0, engine::TransitionType::None, 2048, 1536});
    return list;
  }();
  return screens;
}

void stageGameScreen(const GameScreen& s, engine::TextureSource& textures, engine::FontRenderer& fonts) {
  plumtoddle::Application::destroy();
  engine::Director::reset();
  engine::Director& d = engine::Director::get();
  engine::Services services;
  services.textures = &textures;
  services.fonts = &fonts;
  services.audio = &quiet().audio;
  services.device = &quiet().device;
  const engine::Size frame{float(s.width), float(s.height)};
  services.makeView = [frame](const std::string& name) { return std::make_unique<engine::HeadlessView>(name, frame); };
  d.setServices(services);
  d.assets().setRoot(PLUMTODDLE_ASSET_DIR);
  // A fresh source with the same seed for each screen keeps its draws independent of the screens
  // staged before it.
  d.random().setSource(std::make_unique<engine::SeededRandom>(1));
  plumtoddle::setHost(&quiet().host);
  plumtoddle::resetGameState();
  plumtoddle::Application::create().applicationDidFinishLaunching();
  d.tick(kFrame);
  // A stage under way: a coloured train with one toy, so that the games do
  // not send the child back to the hub.
  plumtoddle::Character_no = 2;
  plumtoddle::is_trainview_complete = std::string(s.name) != "Train_view";
  for (int n = 1; n <= 4; ++n) plumtoddle::wagon_set_no[n] = n * 2;
  plumtoddle::train_toy = 1;
  // Main_Screen is not replaced: it relies on the launch above having brought it up.
  if (std::string(s.name) != "Main_Screen") {
    if (s.transition == engine::TransitionType::None) {
      d.replaceScene(plumtoddle::makeScene(s.name));
    } else {
      // The sweep lasts 1.0 second, so the 0.5 seconds in the list stop it half-way.
      d.replaceScene(plumtoddle::makeScene(s.name), s.transition, 1.0);
    }
  }
  // Fixed steps instead of real time: 0.5 seconds is 30 ticks, 1.5 is 90.
  for (int i = 0; i < int(s.seconds / kFrame); ++i) d.tick(kFrame);
}

void endGameScreens() {
  plumtoddle::Application::destroy();
  engine::Director::reset();
  // Cached textures come from the caller's source, so they are dropped here while its renderer
  // still exists.
  engine::Director::get().textures().clear();
  engine::Director::get().setServices({});
  plumtoddle::setHost(nullptr);
}

}  // namespace gles_cases
