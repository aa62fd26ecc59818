// The project's bot: plays the whole game the way a child would, from what
// the automation driver's `scene` shows (node kinds, classes, textures,
// texts, boxes, opacities, the input switch) and nothing else. For every
// screen it knows the next move: the title's play button, an engine on the
// character select, colours onto the hub's white wagons, the answer of each
// learning game (minigame_solver), a toy onto the board, and waiting where
// the game plays on by itself (dispatcher, loading screen, animations).
//
// Moves are driver-level (tap, drag, wait), sent through a GameConnection,
// so the same bot plays in this process and through a child's driver.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/geometry.h"
#include "tests/support/game_connection.h"

namespace plumtoddle::testing {

struct BotMove {
  enum class Kind { Wait, Tap, Drag };
  Kind kind = Kind::Wait;
  engine::Vec2 from;     // tap point, or where a drag begins
  engine::Vec2 to;       // where a drag ends
  double seconds = 0;    // how long to wait, or how long the drag lasts
  double waitAfter = 0;  // after a tap or drag: lets the answer play out
  std::string why;       // what the move is for ("Level_Screen: engine 2")
};

struct BotOptions {
  // The engine picked on the character select (1..3); 0 takes them in turn.
  int character = 0;
  // How long to wait while the game plays on by itself.
  double idleSeconds = 0.1;
  // While the board loading screen fills its bar (about 10 s).
  double loadingSeconds = 0.5;
  // A play that shows no new screen for this long (game time) is stuck:
  // playUntil gives up then, instead of at its whole limit. A full play
  // stays at most 22.4 s on one screen (the longest of its 395 s).
  double noProgressSeconds = 60;
};

class Bot {
 public:
  explicit Bot(GameConnection& game, BotOptions options = {});

  // The next move for this scene. Counts what it chose (engine, colours,
  // board places) so that a long play varies them.
  BotMove decide(const nlohmann::json& scene);
  // Looks at the scene, decides and sends one move. Returns it.
  BotMove play();
  // Plays until `done(scene)` holds for the scene looked at before a move;
  // false when `gameSeconds` of game time pass first, or when no new screen
  // is seen for `noProgressSeconds` (stuckReason() says which).
  bool playUntil(const std::function<bool(const nlohmann::json& scene)>& done, double gameSeconds);
  // Why the last playUntil gave up; empty when it did not.
  const std::string& stuckReason() const { return stuck_; }
  // The longest stay on one screen so far, in game seconds.
  double longestStay() const { return longestStay_; }
  // Plays `stages` whole stages: until that many boards have been entered
  // and left for the train hub that begins the next stage. False when
  // `gameSeconds` pass first.
  bool playStages(int stages, double gameSeconds);

  // The scene looked at by the last play().
  const nlohmann::json& lastScene() const { return last_; }
  // Every screen looked at, each once in a row: the scene's class, or the
  // layer shown over it (PlayArea_Enter_Loading, LanguageSelection).
  const std::vector<std::string>& screensSeen() const { return seen_; }
  // Long plays (the soak) forget the journal now and then.
  void forgetScreensSeen() { seen_.clear(); }
  // How many moves were sent (taps and drags; waits not counted).
  int touches() const { return touches_; }

  // The screen a scene shows, as screensSeen() names it.
  static std::string screenOf(const nlohmann::json& scene);
  // The hub's train: whether it stands (has driven in, is not driving off),
  // and its white wagons, left to right.
  static bool hubTrainStands(const nlohmann::json& scene);
  static std::vector<nlohmann::json> whiteWagons(const nlohmann::json& scene);

 private:
  BotMove mainScreen(const nlohmann::json& scene);
  BotMove characterSelect(const nlohmann::json& scene);
  BotMove trainHub(const nlohmann::json& scene);
  BotMove board(const nlohmann::json& scene);
  BotMove miniGame(const nlohmann::json& scene);
  BotMove idle(const std::string& why, double seconds) const;
  void perform(const BotMove& move);
  // Fetches the scene into last_ and notes its screen.
  const nlohmann::json& look();

  GameConnection& game_;
  BotOptions options_;
  nlohmann::json last_;
  std::vector<std::string> seen_;
  int touches_ = 0;
  int charactersPicked_ = 0;
  int coloursUsed_ = 0;
  int boardVisits_ = 0;
  nlohmann::json servedBoard_;  // id of the board layer that took a toy
  double screenSince_ = -1;     // game time the current screen was first seen
  double longestStay_ = 0;
  std::string stuck_;
};

// ---- scene reading shared by the bot, the play-through and the gallery

// The first layer of the scene whose game class is `className`.
const nlohmann::json* layerOfClass(const nlohmann::json& scene, const std::string& className);
// A layer of that class laid over the scene and in sight, or nullptr.
const nlohmann::json* shownOverlay(const nlohmann::json& scene, const std::string& className);
// The first node of the scene (anywhere) showing `texture` and visible.
const nlohmann::json* visibleWithTexture(const nlohmann::json& scene, const std::string& texture);

}  // namespace plumtoddle::testing
