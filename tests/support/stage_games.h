// The learning games of the stage table, each once, in the order a play
// first meets them: the list that the testers of every screen (the GLES
// screens, the gallery, the translation table's test) take, so that a game
// added to the table is covered by them without another list to edit.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "game/flow/level.h"

namespace plumtoddle::testing {

inline std::vector<std::string> stageTableGames() {
  std::vector<std::string> games;
  for (int stage = 1; stage <= kStageCount; ++stage)
    for (int step = 1; step <= kStepsPerStage; ++step)
      if (const char* game = stageStep(stage, step).game)
        if (std::find(games.begin(), games.end(), game) == games.end()) games.emplace_back(game);
  return games;
}

}  // namespace plumtoddle::testing
