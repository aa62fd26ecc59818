// The host activity's counterpart on the desktop. Analytics stay on the
// machine (JSON lines in the data folder), there are no ads, the exit dialog
// is a yes/no message box, and rate / more games / share open the addresses
// of HostLinks when they are set.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "app/desktop/host_links.h"
#include "engine/services.h"
#include "game/shell/link_host.h"

namespace platform {

class DesktopHost : public plumtoddle::LinkOpeningHost {
 public:
  struct Hooks {
    // Asks "Quit Plumtoddle?" and later calls `answer` with true for yes,
    // possibly from another thread (the game goes on meanwhile). Unset in
    // headless and driven runs, where the dialog is only logged and never
    // blocks.
    std::function<void(const std::string& question, std::function<void(bool yes)> answer)> ask;
    // Ends the program cleanly; safe to call from any thread.
    std::function<void()> quit;
    // Kiosk mode: the game's back key never asks to quit, and a "quit"
    // answered to askToQuit runs `quit` only through this (the parental
    // gate), which calls what it is given once the grown-up has passed.
    bool kiosk = false;
    std::function<void(std::function<void()> pass)> throughGate;
  };
  static constexpr const char* kAnalyticsFile = "analytics.jsonl";
  // The analytics file never grows past 1 MB: then it keeps its newest
  // lines, three quarters of that.
  static constexpr size_t kAnalyticsLimit = 1024 * 1024;
  static constexpr size_t kAnalyticsKept = kAnalyticsLimit / 4 * 3;
  static constexpr const char* kQuitQuestion = "Quit Plumtoddle?";

  // `device` opens the addresses; not owned.
  DesktopHost(std::string dataDir, HostLinks links, engine::Device* device, Hooks hooks);

  void SET_GAME_ANALITICS_DATA(const std::string& screen, const std::string& event, int value) override;
  void showFullAd() override;
  void extiDialog() override;
  // Kiosk mode's way out (a corner held): the exit question, whose quit
  // passes through the gate.
  void askToQuit();

  std::string analyticsPath() const;

 private:
  std::string dataDir_;
  Hooks hooks_;
  bool analyticsFailureLogged_ = false;
};

}  // namespace platform
