// What a program needs of the game it runs: its launch, its lifecycle
// and the host's native callbacks. Kept apart from the game so that the
// runtime and the driver can be built and tested without it.
#pragma once

#include <functional>
#include <string>

namespace plumtoddle {
class Host;
}

namespace app {

struct GameEntry {
  // Called once, after the engine's services are installed; `host` is the
  // host the game's bridge should call.
  std::function<void(plumtoddle::Host* host)> launch;
  std::function<void()> background;
  std::function<void()> foreground;
  // Before the engine's services go away.
  std::function<void()> shutdown;
  // Calls the native callback of that name; false when there is none.
  std::function<bool(const std::string& name)> nativeCallback;
  // True for the settings keys the game itself stores (for the store's bound).
  std::function<bool(const std::string& key)> ownsStoredKey;
};

// The entry of what this executable runs (game_start.cpp).
GameEntry startGame();

}  // namespace app
