// A full play from launch: title, character select, the hub, all eight
// stages with their learning games, loading screens and boards, until
// stage 1 begins again. Played by the bot; checked against the stage table
// from the scene changes the game recorded.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/bot.h"
#include "tests/support/game_connection.h"

namespace plumtoddle::testing {

// The learning games of stage s (1..kStageCount), in order, as the stage
// table has them.
const std::vector<std::string>& stageGames(int stage);
// The scene changes of a play from launch into the first game of stage 1
// after the last stage.
std::vector<std::string> expectedScenes();

struct FullPlay {
  bool finished = false;  // reached stage 1's first game again
  double gameSeconds = 0;
  std::vector<nlohmann::json> sceneEvents;  // the recorded "scene" events
  std::vector<std::string> screensSeen;     // as the bot saw them
  std::vector<std::string> loadingOver;     // the scene under each loading screen seen
  std::string lastScreen;
  std::string stuckReason;  // the bot's, when it gave up
  double longestStay = 0;   // game seconds on one screen, at most
};

// Plays from wherever the game is (normally just launched) until the last
// stage's board has been left and stage 1's first game runs, or until
// `limitSeconds` of game time, or until the bot sees no new screen for its
// no-progress limit.
FullPlay playFullCircle(GameConnection& game, Bot& bot, double limitSeconds = 3600);

// The checks of a full play (gtest expectations).
void expectFullCircle(const FullPlay& play);

}  // namespace plumtoddle::testing
