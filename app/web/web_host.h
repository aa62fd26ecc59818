// The host activity's counterpart in a browser: analytics go to the
// browser's console (nothing leaves the page), there are no ads, the exit
// question is not offered (a page cannot close itself), and rate / more
// games / share open the page's configured addresses in a new tab, only
// from a real touch (the device checks).
#pragma once

#include <string>

#include "engine/services.h"
#include "game/shell/link_host.h"

namespace app {

using WebLinks = plumtoddle::HostLinks;

class WebHost : public plumtoddle::LinkOpeningHost {
 public:
  WebHost(WebLinks links, engine::Device* device) : LinkOpeningHost(std::move(links), device) {}

  void SET_GAME_ANALITICS_DATA(const std::string& screen, const std::string& event, int value) override;
  void showFullAd() override;
  void extiDialog() override;
};

}  // namespace app
