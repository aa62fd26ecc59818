// The host activity's counterpart in a browser: analytics go to the
// browser's console (nothing leaves the page), there are no ads, the exit
// question is not offered (a page cannot close itself), and rate / more
// games / share open the page's configured addresses in a new tab, only
// from a real touch (the device checks).
#pragma once

#include <string>

#include "engine/services.h"
#include "game/shell/host.h"

namespace app {

struct WebLinks {
  std::string rateUs, moreGames, shareApp;
};

class WebHost : public plumtoddle::Host {
 public:
  WebHost(WebLinks links, engine::Device* device) : links_(std::move(links)), device_(device) {}

  void SET_GAME_ANALITICS_DATA(const std::string& screen, const std::string& event, int value) override;
  void showFullAd() override;
  void extiDialog() override;
  void moreGames() override;
  void rateUs() override;
  void shareApp() override;

 private:
  void open(const std::string& what, const std::string& url);

  WebLinks links_;
  engine::Device* device_;
};

}  // namespace app
