/*
 * Drives the engine's director directly: touches and keys are handed over at once, and game time
 * moves only through step(), which tap(), drag() and wait() share. step() also adds up the frames
 * and the wall time spent in ticks.
 */
#include "tests/support/director_connection.h"

#include <chrono>
#include <cmath>

#include "engine/director.h"
#include "engine/event_recorder.h"
#include "engine/input.h"
#include "engine/scene_describe.h"

namespace plumtoddle::testing {

// Part frames round up: 0.01 s is 0.6 of a frame and gives 1, while zero or negative time gives 0.
int GameConnection::framesFor(double seconds) {
  // The tolerance keeps 1.0 s at 60 frames, not 61.
  return seconds <= 0 ? 0 : static_cast<int>(std::ceil(seconds / kFrame - 1e-6));
}

nlohmann::json DirectorConnection::scene() { return engine::describeRunningScene(); }

nlohmann::json DirectorConnection::events() {
  nlohmann::json out = nlohmann::json::array();
  for (auto& e : engine::Director::get().events().drain()) out.push_back(std::move(e));
  return out;
}

void DirectorConnection::step(int frames) {
  auto& d = engine::Director::get();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) d.tick(kFrame);
  tickSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  frames_ += frames;
}

void DirectorConnection::tap(engine::Vec2 at) {
  engine::Director::get().touchBegan(0, at);
  // This frame lets the game run once with the finger down before it lifts.
  step(1);
  engine::Director::get().touchEnded(0, at);
}

void DirectorConnection::drag(engine::Vec2 from, engine::Vec2 to, double seconds) {
  auto& d = engine::Director::get();
  // 0.3 s gives 18 moves, the ninth halfway and the last exactly at `to`. With 0 frames the loop,
  // and its division, is skipped.
  const int frames = framesFor(seconds);
  d.touchBegan(0, from);
  for (int i = 1; i <= frames; ++i) {
    step(1);
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    d.touchMoved(0, from + (to - from) * t);
  }
  d.touchEnded(0, to);
}

void DirectorConnection::backKey() {
  auto& d = engine::Director::get();
  d.keyPressed(engine::KEY_BACK);
  d.keyReleased(engine::KEY_BACK);
}

double DirectorConnection::time() { return engine::Director::get().getTime(); }

}  // namespace plumtoddle::testing
