// A child plays stage 1 of the page on a phone network: the project's bot
// through the page's driver bridge in real time (tests/web/driver_bridge.mjs
// with PLUMTODDLE_WEB_CHILD), one answer every 2 s, on slow 4G (or the
// network named as the first argument: slow4g, fast3g), from a first visit.
// Prints how long each wait for files behind the loading bar lasted, and
// the longest. Goal: no wait over 1 s.
//   web_phone_play_bench SITE [NETWORK]
#include <algorithm>
#include <cstdio>
#include <string>

#include "tests/support/bot.h"
#include "tests/support/driver_connection.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: web_phone_play_bench SITE [slow4g|fast3g]\n");
    return 2;
  }
  const std::string network = argc > 2 ? argv[2] : "slow4g";
  plumtoddle::testing::DriverLaunch launch;
  launch.executable = PLUMTODDLE_WEB_BRIDGE;
  launch.flags = {"--seed", "3"};
  launch.env = {std::string("PLUMTODDLE_WEB_DIR=") + argv[1], "PLUMTODDLE_WEB_PHONE=844x390", "PLUMTODDLE_WEB_CHILD=2",
                "PLUMTODDLE_WEB_NETWORK=" + network};
  launch.answerTimeoutMs = 180000;
  plumtoddle::testing::DriverConnection game(launch);
  plumtoddle::testing::Bot bot(game);
  const bool played = bot.playStages(1, 900);
  const nlohmann::json waits = game.send("waits")["waits"];
  double longest = 0;
  std::printf("stage 1 on %s at 2 s an answer: %s; %zu waits for files", network.c_str(),
              played ? "played" : "NOT finished in 900 s", waits.size());
  for (const auto& w : waits) {
    std::printf(" %.0f", w.get<double>());
    longest = std::max(longest, w.get<double>());
  }
  std::printf(" ms; longest %.0f ms (goal <= 1000 ms)\n", longest);
  game.quit();
  return played ? 0 : 1;
}
