/*
 * Sorts SDL events into touches and back-key calls on the director, and into background,
 * foreground and quit callbacks. A pointer position goes from window coordinates to renderer
 * pixels, and from there to the scene just before the director is told. The state kept between
 * events, namely whether the mouse touch is running, where it was last seen and which fingers are
 * down, pairs each begun touch with its end even when SDL loses a release. Lifecycle events only
 * record what is wanted; during a batch the callbacks wait until the queue is empty.
 */
#include "platform/sdl/sdl_input.h"

#include "engine/director.h"
#include "engine/input.h"

namespace platform {

namespace {
// Passed to touch() as a plain int; a value other than kBegan or kMoved ends the touch there.
enum Phase { kBegan, kMoved, kEnded };
}

// Scales by output size over window size: with a window 800 wide and an output 1600 wide, x = 100
// becomes 200. If either size cannot be had, the coordinates stay as they came.
void SdlInput::toPixels(float& x, float& y) const {
  int ww = 0, wh = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_Renderer* r = SDL_GetRenderer(window_);
  if (!r || SDL_GetRendererOutputSize(r, &pw, &ph) != 0 || ww <= 0 || wh <= 0) return;
  x *= float(pw) / float(ww);
  y *= float(ph) / float(wh);
}

// Expects renderer pixels. Whether the point lies inside the design area is not looked at here: a
// running touch must still get its moves and its end out on the border. Callers therefore test for
// the border themselves before they send kBegan.
void SdlInput::touch(int phase, int id, float px, float py) {
  auto& d = engine::Director::get();
  bool inside = true;
  const engine::Vec2 p = d.viewToScene({px, py}, &inside);
  switch (phase) {
    case kBegan:
      d.touchBegan(id, p);
      break;
    case kMoved:
      d.touchMoved(id, p);
      break;
    default:
      d.touchEnded(id, p);
      break;
  }
}

// Asks for the global mouse state, because SDL's own record for the window may still hold a press
// whose release was lost.
bool SdlInput::leftButtonIsDown() { return (SDL_GetGlobalMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) != 0; }

void SdlInput::checkLostRelease() {
  if (!mouseDown_ || leftButtonIsDown()) return;
  mouseDown_ = false;
  sdlHoldsStalePress_ = true;
  // lastMouse_ is already in renderer pixels, so it must not go through toPixels() again.
  touch(kEnded, 0, lastMouse_.first, lastMouse_.second);
}

void SdlInput::goBackground() {
  wantBackground_ = true;
  if (!batching_) applyLifecycle();
}

void SdlInput::goForeground() {
  wantBackground_ = false;
  if (!batching_) applyLifecycle();
}

void SdlInput::applyLifecycle() {
  // Compares what is wanted with what was last reported, so repeated events call a handler once.
  // Hidden then shown in one batch sets the wish to true and back to false; background_ is still
  // false, and nothing is called.
  if (wantBackground_ == background_) return;
  background_ = wantBackground_;
  if (background_ && handlers_.background) handlers_.background();
  if (!background_ && handlers_.foreground) handlers_.foreground();
}

bool SdlInput::handle(const SDL_Event& e) {
  auto& d = engine::Director::get();
  switch (e.type) {
    case SDL_QUIT:
      if (handlers_.quit) handlers_.quit();
      return true;
    case SDL_APP_WILLENTERBACKGROUND:
      goBackground();
      return true;
    case SDL_APP_WILLENTERFOREGROUND:
      goForeground();
      return true;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          goBackground();
          return true;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
          // Comes before goForeground(), so the stale touch has ended by the time the foreground
          // handler runs.
          checkLostRelease();
          goForeground();
          return true;
        case SDL_WINDOWEVENT_ENTER:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          checkLostRelease();
          return false;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          // The window's contents must be drawn again even if the scene is still.
          d.setNeedsRedraw();
          return true;
        case SDL_WINDOWEVENT_CLOSE:
          if (handlers_.quit) handlers_.quit();
          return true;
        default:
          return false;
      }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: {
      if (e.type == SDL_MOUSEMOTION ? e.motion.which == SDL_TOUCH_MOUSEID : e.button.which == SDL_TOUCH_MOUSEID)
        return false;  // a finger's copy; the finger event itself is handled
      float x = float(e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x);
      float y = float(e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y);
      toPixels(x, y);
      if (sdlHoldsStalePress_) {
        // SDL dropped the press that began this (it still held the lost one):
        // a move with the real button down begins the touch, and a release
        // without a touch is a whole tap. Its own release puts SDL right.
        if (e.type == SDL_MOUSEMOTION && !mouseDown_ && leftButtonIsDown()) {
          bool inside = true;
          d.viewToScene({x, y}, &inside);
          if (!inside) return true;
          mouseDown_ = true;
          lastMouse_ = {x, y};
          touch(kBegan, 0, x, y);
          return true;
        }
        if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT) {
          sdlHoldsStalePress_ = false;
          // If a touch is running, this release falls through to the ordinary branch below, which
          // ends it. If not, press and release are both sent here, at the same point.
          if (!mouseDown_) {
            bool inside = true;
            d.viewToScene({x, y}, &inside);
            if (!inside) return true;
            touch(kBegan, 0, x, y);
            touch(kEnded, 0, x, y);
            return true;
          }
        }
        // A left press that does arrive shows that SDL reports presses again, so nothing has to be
        // inferred any more.
        if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) sdlHoldsStalePress_ = false;
      }
      // A release the window never saw (it came while the window was hidden
      // or minimised): the next press, or a move without the button, shows
      // it was lost, and that touch ends where it was last seen.
      const bool releaseLost = mouseDown_ && (e.type == SDL_MOUSEBUTTONDOWN ? e.button.button == SDL_BUTTON_LEFT
                                              : e.type == SDL_MOUSEMOTION   ? !(e.motion.state & SDL_BUTTON_LMASK)
                                                                            : false);
      if (releaseLost) {
        mouseDown_ = false;
        touch(kEnded, 0, lastMouse_.first, lastMouse_.second);
        // A move ends here, as no touch is left to follow it. A press goes on and begins a new
        // touch below, after the old one has ended.
        if (e.type == SDL_MOUSEMOTION) return true;
      }
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        if (e.button.button != SDL_BUTTON_LEFT || mouseDown_) return false;
        bool inside = true;
        d.viewToScene({x, y}, &inside);
        if (!inside) return true;  // on a letterbox border
        mouseDown_ = true;
        lastMouse_ = {x, y};
        touch(kBegan, 0, x, y);
      } else if (e.type == SDL_MOUSEBUTTONUP) {
        if (e.button.button != SDL_BUTTON_LEFT || !mouseDown_) return false;
        mouseDown_ = false;
        touch(kEnded, 0, x, y);
      } else {
        // Moves without a running touch are not input; this also drops the moves after a press on
        // the border.
        if (!mouseDown_) return false;
        lastMouse_ = {x, y};
        touch(kMoved, 0, x, y);
      }
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;  // the mouse's copy
      // SDL gives finger positions as fractions of the window: 0.5 in a window 800 wide is 400,
      // which toPixels() then scales like a mouse position.
      int ww = 0, wh = 0;
      SDL_GetWindowSize(window_, &ww, &wh);
      float x = e.tfinger.x * float(ww), y = e.tfinger.y * float(wh);
      toPixels(x, y);
      auto it = fingers_.find(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) {
        if (it != fingers_.end()) {
          // The same finger down again: its release was lost.
          touch(kEnded, it->second, x, y);
          fingers_.erase(it);
        }
        bool inside = true;
        d.viewToScene({x, y}, &inside);
        if (!inside) return true;
        // Each press gets a new id, so a finger that lifts and comes down again is another touch
        // to the director. A finger that lands on the border is not entered in fingers_, and its
        // later events find nothing.
        const int id = nextFingerId_++;
        if (nextFingerId_ <= kFirstFingerId) nextFingerId_ = kFirstFingerId;  // wrapped round
        fingers_[e.tfinger.fingerId] = id;
        touch(kBegan, id, x, y);
      } else if (it != fingers_.end()) {
        // Copied before the erase, which makes `it` invalid.
        const int id = it->second;
        if (e.type == SDL_FINGERUP) fingers_.erase(it);
        touch(e.type == SDL_FINGERUP ? kEnded : kMoved, id, x, y);
      }
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const SDL_Keycode k = e.key.keysym.sym;
      if (k != SDLK_ESCAPE && k != SDLK_AC_BACK) return false;
      if (e.type == SDL_KEYDOWN) {
        // Repeats from a held key are taken but not passed on, so the director hears one press for
        // one release.
        if (!e.key.repeat) d.keyPressed(engine::KEY_BACK);
      } else {
        d.keyReleased(engine::KEY_BACK);
      }
      return true;
    }
    default:
      return false;
  }
}

size_t SdlInput::pumpAll() {
  batching_ = true;
  SDL_Event e;
  size_t handled = 0;
  while (SDL_PollEvent(&e)) {
    handle(e);
    ++handled;
  }
  batching_ = false;
  // Runs after the batch's input has been delivered, and calls at most one of the two handlers.
  applyLifecycle();
  // Counts the events taken from the queue, including those handle() had no use for.
  return handled;
}

}  // namespace platform
