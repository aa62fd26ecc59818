// The host activity's services as the game sees them. The JNI bridge, the
// desktop host and the tests' recording host implement this interface.
#pragma once

#include <string>

namespace plumtoddle {

// The host's buttons that lead out of the game to a page of its own.
enum class HostLink { RateUs, MoreGames, ShareApp };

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
  // Whether that button leads anywhere here (a phone's host always has its
  // store page and share sheet; a desktop may have no address set, or be a
  // kiosk that opens no links). Asked before the call, never instead of it.
  virtual bool opensLink(HostLink which) const {
    (void)which;
    return true;
  }
};

// The host the bridge calls; nullptr means calls are recorded and skipped.
void setHost(Host* host);
Host* currentHost();

}  // namespace plumtoddle
