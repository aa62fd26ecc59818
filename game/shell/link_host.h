// A host whose rate-us, more-games and share buttons open web addresses
// through the device (which opens only http and https ones). An address that
// is not set is logged and nothing opens. The desktop and the browser page
// are such hosts; the phone's host hands the buttons to its activity.
#pragma once

#include <string>

#include "engine/services.h"
#include "game/shell/host.h"

namespace plumtoddle {

struct HostLinks {
  std::string rateUs, moreGames, shareApp;
};

class LinkOpeningHost : public Host {
 public:
  // `device` opens the addresses; not owned (nullptr: nothing opens).
  LinkOpeningHost(HostLinks links, engine::Device* device) : links_(std::move(links)), device_(device) {}

  void moreGames() override;
  void rateUs() override;
  void shareApp() override;
  // Only with its address set and a device that opens addresses.
  bool opensLink(HostLink which) const override;

 private:
  void open(const std::string& what, const std::string& url);

  HostLinks links_;
  engine::Device* device_;
};

}  // namespace plumtoddle
