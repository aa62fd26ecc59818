// What the mini-game tests share: opening a game with exact random draws,
// finding its own sprites by picture (never the train's), touching a node
// where its real box is, and counting recorded sounds.
#pragma once

#include <string>
#include <vector>

#include "engine/sprite.h"
#include "tests/game/game_fixture.h"
#include "tests/game/minigame_solver.h"

namespace plumtoddle::testing {

class MiniGameTest : public GameTest {
 protected:
  // As the train hub leaves the game-wide state: the train is coloured, so
  // the games embed the finished train.
  void SetUp() override;

  // Sends one of the solver's moves: its tap or drag, then (when asked) the
  // wait it asks for.
  void perform(const SolverMove& move, bool waitAfter = true);

  // Queues `draws` and opens `game`.
  void openGame(const std::string& game, const std::vector<uint32_t>& draws);

  // The random values that make the shuffle of 1..n give `order` (a
  // permutation listed by position).
  static std::vector<uint32_t> orderDraws(const std::vector<int>& order);
  static std::vector<uint32_t> concat(std::vector<uint32_t> a, const std::vector<uint32_t>& b);

  // The running game's layer.
  engine::Layer* gameLayer();
  // A sprite of the game layer itself showing `texture`; fails the test when
  // there is none.
  engine::Sprite* sprite(const std::string& texture);
  // The title label (the highest label of the game layer).
  engine::Label* title();

  // Runs frames until the clock has reached `time` (seconds since SetUp).
  // A scene change asked for in that frame is in place one frame later.
  void runUntil(double time);
  double now() { return director().getTime(); }

  engine::Vec2 centre(const engine::Node* node) const;
  void tapOn(const engine::Node* node);

  // Sound effects started so far, by file.
  std::vector<std::string> effects();
  int effectCount(const std::string& file);
  // How often the named scene has been started since SetUp.
  int scenesStarted(const std::string& name);
  // The stored wagon picture "image_toy_no[n]".
  std::string wagonPicture(int n);
};

}  // namespace plumtoddle::testing
