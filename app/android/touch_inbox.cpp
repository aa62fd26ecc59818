/*
 * Queues input from other threads and replays it to the director in the order it came. The input
 * methods append entries under the mutex, and deliver takes the whole queue and turns surface
 * pixels into scene points. down_ holds the touches the game knows of, which decides whether a
 * later move or end is passed on.
 */
#include "app/android/touch_inbox.h"

#include "engine/director.h"
#include "engine/input.h"

namespace app {

void TouchInbox::push(const Entry& e) {
  std::lock_guard<std::mutex> hold(mutex_);
  queued_.push_back(e);
}

void TouchInbox::down(int pointer, float x, float y) { push({Kind::Down, pointer, x, y}); }
void TouchInbox::move(int pointer, float x, float y) { push({Kind::Move, pointer, x, y}); }
void TouchInbox::up(int pointer, float x, float y) { push({Kind::Up, pointer, x, y}); }
void TouchInbox::cancelAll() { push({Kind::CancelAll, 0, 0, 0}); }
void TouchInbox::backKey() { push({Kind::Back, 0, 0, 0}); }

void TouchInbox::clear() {
  std::lock_guard<std::mutex> hold(mutex_);
  queued_.clear();
  down_.clear();
}

void TouchInbox::deliver() {
  std::vector<Entry> batch;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    // Swapping keeps the lock short: the game's handlers run without the mutex, so they never hold
    // up the reporting thread, and input pushed meanwhile waits for the next deliver.
    batch.swap(queued_);
  }
  auto& d = engine::Director::get();
  for (const Entry& e : batch) {
    auto it = down_.find(e.pointer);
    switch (e.kind) {
      case Kind::Down: {
        if (it != down_.end()) {
          d.touchEnded(e.pointer, it->second);
          down_.erase(it);
        }
        bool inside = true;
        const engine::Vec2 at = d.viewToScene({e.x, e.y}, &inside);
        if (!inside) break;
        down_[e.pointer] = at;
        d.touchBegan(e.pointer, at);
        break;
      }
      case Kind::Move:
        if (it == down_.end()) break;
        // No inside test here: a touch that began in the play area stays the game's when it slides
        // onto a band.
        it->second = d.viewToScene({e.x, e.y});
        d.touchMoved(e.pointer, it->second);
        break;
      case Kind::Up:
        if (it == down_.end()) break;
        d.touchEnded(e.pointer, d.viewToScene({e.x, e.y}));
        down_.erase(it);
        break;
      case Kind::CancelAll:
        down_.clear();
        d.cancelTouches();
        break;
      case Kind::Back:
        d.keyPressed(engine::KEY_BACK);
        d.keyReleased(engine::KEY_BACK);
        break;
    }
  }
}

}  // namespace app
