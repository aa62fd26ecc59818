// Touches and the back key as the host's UI thread reports them, handed to
// the game on the GL thread before its next frame or driver command: the
// game, and the pictures its handlers make, live on the GL thread.
// Positions are in the surface's pixels, origin top-left (MotionEvent's).
#pragma once

#include <map>
#include <mutex>
#include <vector>

#include "engine/geometry.h"

namespace app {

class TouchInbox {
 public:
  // Any thread. Each finger is its pointer id, free again once it is up.
  void down(int pointer, float x, float y);
  void move(int pointer, float x, float y);
  void up(int pointer, float x, float y);
  // The gesture was taken away (ACTION_CANCEL): every finger's touch ends
  // without its end being delivered.
  void cancelAll();
  void backKey();
  // Forgets what is queued and what is down (the app left the foreground,
  // where the game ends its touches itself).
  void clear();

  // GL thread: delivers what was queued, in order, to the director. A touch
  // that begins outside the play area (on a band) is not the game's, nor
  // are its moves and end; a finger put down again before its end was
  // reported ends where it was first.
  void deliver();

 private:
  enum class Kind { Down, Move, Up, CancelAll, Back };
  struct Entry {
    Kind kind;
    int pointer;
    float x, y;
  };
  void push(const Entry& e);

  std::mutex mutex_;
  std::vector<Entry> queued_;  // under mutex_
  // The game's touches, where each was last: touched by deliver() and
  // clear() only, which the core calls under its own lock.
  std::map<int, engine::Vec2> down_;
};

}  // namespace app
