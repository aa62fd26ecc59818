// What a bot needs of a running game: the scene as the automation driver
// shows it, the events recorded, and driver-level input (frames, touches).
// Two implementations: the director of this process (director_connection)
// and a child `plumtoddle --headless --automation` (driver_connection).
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/geometry.h"

namespace plumtoddle::testing {

class GameConnection {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  virtual ~GameConnection() = default;

  // The running scene, as the driver's `scene` command answers it.
  virtual nlohmann::json scene() = 0;
  // Everything recorded since the last call (the driver's `events`).
  virtual nlohmann::json events() = 0;
  // N frames of 1/60 s.
  virtual void step(int frames) = 0;
  // Whole frames until `seconds` more have passed (rounded up).
  void wait(double seconds) { step(framesFor(seconds)); }
  // Touch 0: down, one frame, up.
  virtual void tap(engine::Vec2 at) = 0;
  // Down at `from`, a move every frame along the line for `seconds`, up at `to`.
  virtual void drag(engine::Vec2 from, engine::Vec2 to, double seconds) = 0;
  virtual void backKey() = 0;
  // Game time in seconds.
  virtual double time() = 0;

  static int framesFor(double seconds);
};

}  // namespace plumtoddle::testing
