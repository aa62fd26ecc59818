// Solves a running mini-game by looking at it the way the automation driver
// shows it (engine::describeRunningScene): node kinds, textures, texts, tags,
// opacities and boxes. Nothing of a game's inner state is read, so the same
// moves can be sent by a bot through the driver (`tap`, `drag`, `wait`).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/geometry.h"

namespace plumtoddle::testing {

struct SolverMove {
  enum class Kind { Tap, Drag };
  Kind kind = Kind::Tap;
  engine::Vec2 from;  // the tap point, or where the drag begins
  engine::Vec2 to;    // where the drag ends (drags only)
  double dragSeconds = 0;
  double waitAfter = 0;  // lets the answer animation end and input come back
};

// The moves that solve the mini-game in `scene` from its current state, in
// order, assuming each one succeeds. Empty when the scene is not one of the
// six learning games or nothing is left to do. Call it while input is on.
std::vector<SolverMove> solveMiniGame(const nlohmann::json& scene);

// ---- scene reading, shared with the game tests

// The nodes that belong to the game layer itself (its direct children), not
// to the embedded train.
std::vector<nlohmann::json> gameNodes(const nlohmann::json& scene);
// The first game node of kind "sprite" showing `texture`, if any.
std::optional<nlohmann::json> spriteWithTexture(const nlohmann::json& scene, const std::string& texture);
// The text of the title (the game label nearest the title box at the top).
std::string titleText(const nlohmann::json& scene);
engine::Rect boxOf(const nlohmann::json& node);
engine::Vec2 centreOf(const nlohmann::json& node);

}  // namespace plumtoddle::testing
