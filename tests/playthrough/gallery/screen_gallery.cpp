// Renders every screen of the game through the automation driver into a
// folder of PNGs, with the bot playing its way from one to the next:
//   screen_gallery PLUMTODDLE ASSETS OUTDIR [LANGUAGE]
// LANGUAGE is the device's language code ("ar"), or the number of a language
// to choose in the title screen's popup ("2"); English by default.
// PLUMTODDLE_GALLERY_SCREEN=WxH starts the game on a screen of that size.
// (scripts/gallery runs it into docs/screens/).
#include <stdlib.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/game/minigame_solver.h"
#include "tests/support/bot.h"
#include "tests/support/driver_connection.h"
#include "tests/support/stage_games.h"

using namespace plumtoddle::testing;
using nlohmann::json;

namespace {

std::string sceneOf(const json& scene) { return scene.value("scene", std::string{}); }
bool inputOn(const json& scene) { return scene.value("input", false) && !scene.value("transition", false); }

class Gallery {
 public:
  Gallery(DriverConnection& game, std::string outDir) : game_(game), bot_(game), out_(std::move(outDir)) {}

  // Plays until `ready`, lets the screen settle, and writes `file`.
  void shootWhen(const std::string& file, const std::function<bool(const json&)>& ready, double settle = 0) {
    if (!bot_.playUntil(ready, 3600)) throw DriverError("never reached the screen for " + file);
    game_.wait(settle);
    shoot(file);
  }
  void shoot(const std::string& file) {
    game_.screenshot(out_ + "/" + file);
    std::printf("  %s (%s at %.1f s)\n", file.c_str(), Bot::screenOf(game_.scene()).c_str(), game_.time());
  }
  // Taps the visible node showing `texture`.
  void tapOn(const std::string& texture) {
    const json scene = game_.scene();
    const json* node = visibleWithTexture(scene, texture);
    if (!node) throw DriverError(texture + " is not shown on " + sceneOf(scene));
    game_.tap(centreOf(*node));
  }
  // Plays (at least one move) until the next screen called `name` has input.
  void shootNext(const std::string& name, const std::string& file, double settle) {
    shootWhen(
        file, [&](const json& s) { return sceneOf(s) == name && inputOn(s); }, settle);
  }
  Bot& bot() { return bot_; }
  DriverConnection& game() { return game_; }

 private:
  DriverConnection& game_;
  Bot bot_;
  std::string out_;
};

int count(const std::vector<std::string>& v, const std::string& s) {
  int n = 0;
  for (const auto& x : v) n += x == s;
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: screen_gallery PLUMTODDLE ASSETS OUTDIR [LANGUAGE]\n");
    return 2;
  }
  std::string data = (std::filesystem::temp_directory_path() / "plumtoddle-gallery-XXXXXX").string();
  if (!mkdtemp(data.data())) return 1;
  std::filesystem::create_directories(argv[3]);
  int status = 0;
  try {
    DriverLaunch launch;
    launch.executable = argv[1];
    const std::string language = argc == 5 ? argv[4] : "en";
    const bool fromPopup = !language.empty() && std::isdigit(static_cast<unsigned char>(language[0]));
    launch.flags = {"--seed", "7", "--data-dir", data, "--assets", argv[2], "--lang", fromPopup ? "en" : language};
    if (const char* screen = std::getenv("PLUMTODDLE_GALLERY_SCREEN"))
      launch.flags.insert(launch.flags.end(), {"--screen", screen});
    DriverConnection game(launch);
    Gallery g(game, argv[3]);
    std::printf("screen_gallery: into %s\n", argv[3]);

    // The title screen opens its settings panel by itself while its train
    // drives in.
    game.wait(3.3);
    g.shoot("settings_open.png");
    g.tapOn("Setting_Setting.png");
    game.wait(1.5);
    g.shoot("title.png");
    g.tapOn("Multi_Button.png");
    game.wait(2.2);  // its close button shows at 2.0 s
    g.shoot("language_popup.png");
    if (fromPopup) {
      g.tapOn("Language_" + language + ".png");  // rebuilds the title screen
    } else {
      g.tapOn("PopUp_Close.png");
    }
    game.wait(1.0);

    g.shootNext("Level_Screen", "character_select.png", 0.5);
    // The hub once its train has driven in, and once it is coloured.
    g.shootWhen("hub.png", [](const json& s) {
      return sceneOf(s) == "Train_view" && inputOn(s) && Bot::hubTrainStands(s) && Bot::whiteWagons(s).size() == 4;
    });
    g.shootWhen("hub_coloured.png",
                [](const json& s) { return sceneOf(s) == "Train_view" && Bot::whiteWagons(s).empty(); });

    // Every learning game of the stage table, each where a play first meets
    // it (file: its class name in lower case); between stage 1's games and
    // the others, stage 1's loading screen and the first board. The last
    // board shows the toys placed in the stages before it.
    std::vector<std::string> firstStage, later;
    for (const std::string& miniGame : stageTableGames()) {
      bool inFirst = false;
      for (int step = 1; plumtoddle::stageStep(1, step).game; ++step)
        inFirst |= miniGame == plumtoddle::stageStep(1, step).game;
      (inFirst ? firstStage : later).push_back(miniGame);
    }
    const auto shootGame = [&g](const std::string& miniGame) {
      std::string file = miniGame;
      for (char& c : file) c = char(std::tolower(static_cast<unsigned char>(c)));
      g.shootNext(miniGame, file + ".png", 0.5);
    };
    for (const std::string& miniGame : firstStage) shootGame(miniGame);
    g.shootWhen(
        "loading.png", [](const json& s) { return Bot::screenOf(s) == "PlayArea_Enter_Loading"; }, 5.0);
    g.shootNext("Board_view", "board.png", 0.5);
    for (const std::string& miniGame : later) shootGame(miniGame);
    Bot& bot = g.bot();
    g.shootWhen(
        "board_with_toys.png",
        [&bot](const json& s) {
          return sceneOf(s) == "Board_view" && inputOn(s) &&
                 count(bot.screensSeen(), "Board_view") == plumtoddle::kStageCount;
        },
        0.5);
    if (game.quit() != 0) throw DriverError("the game did not end cleanly");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "screen_gallery: %s\n", e.what());
    status = 1;
  }
  std::filesystem::remove_all(data);
  return status;
}
