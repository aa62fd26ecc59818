// The game's bridge to the host activity: ads, sharing, rating, more games,
// analytics and the exit dialog. Every call is recorded as a "host" event.
#pragma once

#include "game/shell/host.h"

namespace plumtoddle {

class AdmobHelper {
 public:
  static void SET_GAME_ANALITICS_DATA(const char* screen, const char* event, int value);
  static void showAdFullScreen();  // host "showFullAd"
  static void exitDialog();        // host "extiDialog"
  static void moreGames();
  static void rateUs();
  static void shareApp();
  // Whether the host's button leads anywhere here (false without a host).
  static bool opensLink(HostLink which);
};

}  // namespace plumtoddle
