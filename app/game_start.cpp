// What the executable runs: the game's application object, with the host's
// native callbacks found by name.
#include "app/game_entry.h"

#include "game/shell/application.h"
#include "game/shell/host.h"
#include "game/shell/native_callbacks.h"

namespace app {

// Only fills in the hooks; nothing of the game runs until the caller invokes launch.
GameEntry startGame() {
  GameEntry g;
  // The host is set first, so it is in place while the application is created and launched.
  g.launch = [](plumtoddle::Host* host) {
    plumtoddle::setHost(host);
    plumtoddle::Application::create().applicationDidFinishLaunching();
  };
  // Does nothing while no application exists.
  g.background = [] {
    if (auto* app = plumtoddle::Application::instance()) app->applicationDidEnterBackground();
  };
  g.foreground = [] {
    if (auto* app = plumtoddle::Application::instance()) app->applicationWillEnterForeground();
  };
  // Undoes launch in reverse: the application is destroyed while its host is still set.
  g.shutdown = [] {
    plumtoddle::Application::destroy();
    plumtoddle::setHost(nullptr);
  };
  g.nativeCallback = [](const std::string& name) {
    plumtoddle::native::Callback callback = plumtoddle::native::findCallback(name);
    if (!callback) return false;
    callback();
    return true;
  };
  return g;
}

}  // namespace app
