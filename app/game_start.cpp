// What the executable runs. While the game's application object is not
// built yet, this is the engine showcase.
#include "app/game_entry.h"

#include "app/showcase.h"
#include "engine/director.h"

namespace app {

GameEntry startGame() {
  GameEntry g;
  g.launch = [](plumtoddle::Host* host) {
    Showcase::setHost(host);
    launchShowcase();
  };
  g.background = [] {
    auto& d = engine::Director::get();
    d.stopAnimation();
    d.audio().pauseBackgroundMusic();
  };
  g.foreground = [] {
    auto& d = engine::Director::get();
    d.startAnimation();
    d.audio().resumeBackgroundMusic();
  };
  g.shutdown = [] { Showcase::setHost(nullptr); };
  g.nativeCallback = [](const std::string& name) {
    // The host's rated callback; the others have no effect.
    if (name == "AppRated") {
      auto& store = engine::Director::get().store();
      store.setBool("Is_App_Rated", true);
      store.flush();
      return true;
    }
    for (const char* n : {"TimerStart", "KeybackCalled", "LevelScreenCalled", "NextLevelCalled", "callCppMethod"})
      if (name == n) return true;
    return false;
  };
  return g;
}

}  // namespace app
