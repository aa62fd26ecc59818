// A host that records every call (tests, headless runs).
#pragma once

#include <string>
#include <vector>

#include "game/shell/host.h"

namespace plumtoddle {

class RecordingHost : public Host {
 public:
  struct Call {
    std::string op;
    // Filled in only by SET_GAME_ANALITICS_DATA; the other calls leave both empty and value at 0.
    std::string screen, event;
    int value = 0;
  };
  void SET_GAME_ANALITICS_DATA(const std::string& screen, const std::string& event, int value) override;
  void showFullAd() override;
  void extiDialog() override;
  void moreGames() override;
  void rateUs() override;
  void shareApp() override;
  // Whether rate, more games and share lead anywhere (true unless a test says).
  bool opensLink(HostLink) const override { return opensLinks; }
  bool opensLinks = true;
  const std::vector<Call>& calls() const { return calls_; }
  int count(const std::string& op) const;
  void clear() { calls_.clear(); }

 private:
  std::vector<Call> calls_;
};

}  // namespace plumtoddle
