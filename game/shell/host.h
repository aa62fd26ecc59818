// The host activity's services as the game sees them. The JNI bridge, the
// desktop host and the tests' recording host implement this interface.
#pragma once

#include <string>

namespace plumtoddle {

class Host {
 public:
  virtual ~Host() = default;
  // Method names as the host class declares them.
  virtual void SET_GAME_ANALITICS_DATA(const std::string& screen, const std::string& event, int value) = 0;
  virtual void showFullAd() = 0;
  virtual void extiDialog() = 0;
  virtual void moreGames() = 0;
  virtual void rateUs() = 0;
  virtual void shareApp() = 0;
};

// The host the bridge calls; nullptr means calls are recorded and skipped.
void setHost(Host* host);
Host* currentHost();

}  // namespace plumtoddle
