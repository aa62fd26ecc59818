// A game connection to the director of this process: for game tests and
// benchmarks that have set up the engine (and launched the game) themselves.
#pragma once

#include "tests/support/game_connection.h"

namespace plumtoddle::testing {

class DirectorConnection : public GameConnection {
 public:
  nlohmann::json scene() override;
  nlohmann::json events() override;
  void step(int frames) override;
  void tap(engine::Vec2 at) override;
  void drag(engine::Vec2 from, engine::Vec2 to, double seconds) override;
  void backKey() override;
  double time() override;

  // Frames run through this connection, and the wall time spent running
  // them (benchmarks: the game's own share of a play).
  long long frames() const { return frames_; }
  double tickSeconds() const { return tickSeconds_; }

 private:
  long long frames_ = 0;
  double tickSeconds_ = 0;
};

}  // namespace plumtoddle::testing
