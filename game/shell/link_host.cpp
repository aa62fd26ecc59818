/*
 * Sends the three link buttons to the device, each with its own address; opensLink tests address
 * and device beforehand without opening anything.
 */
#include "game/shell/link_host.h"

#include "engine/log.h"

namespace plumtoddle {

void LinkOpeningHost::open(const std::string& what, const std::string& url) {
  if (url.empty()) {
    engine::logLine("host: " + what + " has no web address set");
    return;
  }
  if (device_) device_->openUrl(url);
}

bool LinkOpeningHost::opensLink(HostLink which) const {
  // The last branch takes whatever is not RateUs or MoreGames, so a value added to HostLink would
  // be answered with the share address.
  const std::string& url = which == HostLink::RateUs      ? links_.rateUs
                           : which == HostLink::MoreGames ? links_.moreGames
                                                          : links_.shareApp;
  return !url.empty() && device_ && device_->opensUrls();
}

void LinkOpeningHost::moreGames() { open("more games", links_.moreGames); }
void LinkOpeningHost::rateUs() { open("rate us", links_.rateUs); }
void LinkOpeningHost::shareApp() { open("share", links_.shareApp); }

}  // namespace plumtoddle
