// What a program runs: the game's application object, with the program's
// host behind its bridge and the host's native callbacks by name.
#include "app/driver/game_entry.h"

#include "game/shell/application.h"
#include "game/shell/host.h"
#include "game/shell/native_callbacks.h"
#include "game/shell/settings_keys.h"

namespace app {

GameEntry startGame() {
  GameEntry g;
  g.launch = [](plumtoddle::Host* host) {
    plumtoddle::setHost(host);
    plumtoddle::Application::create().applicationDidFinishLaunching();
  };
  g.background = [] {
    if (auto* a = plumtoddle::Application::instance()) a->applicationDidEnterBackground();
  };
  g.foreground = [] {
    if (auto* a = plumtoddle::Application::instance()) a->applicationWillEnterForeground();
  };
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
  g.ownsStoredKey = plumtoddle::keys::isGameKey;
  return g;
}

}  // namespace app
