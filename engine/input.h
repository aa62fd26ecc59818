// Touch and key listeners. Touches are one-by-one: each touch is offered to
// the listeners of running nodes, topmost in drawing order first.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/geometry.h"

namespace engine {

class Node;

// The back key: what Escape and the device back button give.
constexpr int KEY_BACK = 6;

using ListenerId = uint64_t;

struct Touch {
  int id = 0;
  Vec2 location;  // scene coordinates
  Vec2 previous;  // location at the previous event of this touch
  Vec2 start;     // where the touch began
};

struct TouchListener {
  // Returning true claims the touch: the listener then receives its moves
  // and its end. A claiming listener that swallows hides the touch from the
  // listeners after it.
  std::function<bool(const Touch&)> onBegan;
  std::function<void(const Touch&)> onMoved;
  std::function<void(const Touch&)> onEnded;
  bool swallow = false;
};

struct KeyListener {
  std::function<void(int keyCode)> onReleased;
  std::function<void(int keyCode)> onPressed;
};

}  // namespace engine
