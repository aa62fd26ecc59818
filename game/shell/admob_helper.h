// The game's bridge to the host activity: ads, sharing, rating, more games,
// analytics and the exit dialog. Every call is recorded as a "host" event.
#pragma once

namespace plumtoddle {

class AdmobHelper {
 public:
  static void SET_GAME_ANALITICS_DATA(const char* screen, const char* event, int value);
  static void showAdFullScreen();  // host "showFullAd"
  static void exitDialog();        // host "extiDialog"
  static void moreGames();
  static void rateUs();
  static void shareApp();
};

}  // namespace plumtoddle
