/*
 * Turns browser events into calls on engine::Director. The constructor registers static handlers
 * with the object itself as user data, and the destructor removes them so that none runs on a dead
 * object. Touch and mouse share one path: toPixels scales the position, then touch maps it into
 * the scene and sends the phase. Tab visibility and the page's upright call meet in follow, which
 * reports only changes of their combined state.
 */
#include "platform/web/web_input.h"

#include <emscripten/emscripten.h>

#include <cstring>

#include "engine/director.h"
#include "engine/input.h"

namespace platform {

namespace {

// The page's one input, for the page's calls (plumtoddle_web_set_upright).
WebInput* pageInput = nullptr;

// Registers the handlers for `self`, or removes them (nullptr).
void listen(const char* canvas, WebInput* self, em_touch_callback_func touch, em_mouse_callback_func mouse,
            em_key_callback_func key, em_visibilitychange_callback_func visibility) {
  const bool on = self != nullptr;
  emscripten_set_touchstart_callback(canvas, self, EM_TRUE, on ? touch : nullptr);
  emscripten_set_touchmove_callback(canvas, self, EM_TRUE, on ? touch : nullptr);
  emscripten_set_touchend_callback(canvas, self, EM_TRUE, on ? touch : nullptr);
  emscripten_set_touchcancel_callback(canvas, self, EM_TRUE, on ? touch : nullptr);
  emscripten_set_mousedown_callback(canvas, self, EM_TRUE, on ? mouse : nullptr);
  emscripten_set_mousemove_callback(canvas, self, EM_TRUE, on ? mouse : nullptr);
  emscripten_set_mouseup_callback(canvas, self, EM_TRUE, on ? mouse : nullptr);
  emscripten_set_mouseleave_callback(canvas, self, EM_TRUE, on ? mouse : nullptr);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, on ? key : nullptr);
  emscripten_set_visibilitychange_callback(self, EM_TRUE, on ? visibility : nullptr);
}

}  // namespace

WebInput::WebInput(std::string canvasSelector, Handlers handlers)
    : canvas_(std::move(canvasSelector)), handlers_(std::move(handlers)) {
  listen(canvas_.c_str(), this, onTouch, onMouse, onKey, onVisibility);
  pageInput = this;
}

WebInput::~WebInput() {
  listen(canvas_.c_str(), nullptr, onTouch, onMouse, onKey, onVisibility);
  // A newer input may have taken the pointer over in the meantime; it is then left alone.
  if (pageInput == this) pageInput = nullptr;
}

void WebInput::toPixels(double cssX, double cssY, float& x, float& y) const {
  double cssW = 0, cssH = 0;
  int w = 0, h = 0;
  emscripten_get_element_css_size(canvas_.c_str(), &cssW, &cssH);
  emscripten_get_canvas_element_size(canvas_.c_str(), &w, &h);
  // A canvas 800 CSS pixels wide with a buffer of 1600 turns x = 100 into 200. A canvas without a
  // CSS size passes the position through, which avoids a division by zero.
  x = float(cssW > 0 ? cssX * w / cssW : cssX);
  y = float(cssH > 0 ? cssY * h / cssH : cssY);
}

bool WebInput::touch(Phase phase, int id, float px, float py) {
  auto& d = engine::Director::get();
  bool inside = true;
  const engine::Vec2 p = d.viewToScene({px, py}, &inside);
  switch (phase) {
    case kBegan:
      // Only a begin is refused here. A drag that started inside the picture may leave it, and its
      // moves and its end still reach the director, so the touch is always closed.
      if (!inside) return false;  // on a band
      d.touchBegan(id, p);
      break;
    case kMoved:
      d.touchMoved(id, p);
      break;
    case kEnded:
      d.touchEnded(id, p);
      break;
  }
  return true;
}

EM_BOOL WebInput::onTouch(int type, const EmscriptenTouchEvent* e, void* selfPtr) {
  auto* self = static_cast<WebInput*>(selfPtr);
  if (self->handlers_.userGesture) self->handlers_.userGesture();
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    // The event also lists fingers that are resting unchanged; they have nothing to report.
    if (!t.isChanged) continue;
    float x = 0, y = 0;
    self->toPixels(t.targetX, t.targetY, x, y);
    auto it = self->fingers_.find(t.identifier);
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
      // A second start for a finger already held would give it another id, so it is skipped.
      if (it != self->fingers_.end()) continue;
      const int id = self->nextFingerId_;
      // A refused finger is not entered in the map, so its later moves and its end find no entry
      // and are dropped too.
      if (!self->touch(kBegan, id, x, y)) continue;
      self->fingers_[t.identifier] = id;
      if (++self->nextFingerId_ <= kFirstFingerId) self->nextFingerId_ = kFirstFingerId;  // wrapped round
    } else if (it != self->fingers_.end()) {
      const int id = it->second;
      const bool ends = type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL;
      // The id was copied out beforehand, so the entry can go now. The browser may use the same
      // identifier again for a later finger, which must then count as new.
      if (ends) self->fingers_.erase(it);
      self->touch(ends ? kEnded : kMoved, id, x, y);
    }
  }
  // Handled: the browser neither scrolls nor makes mouse events of it.
  return EM_TRUE;
}

EM_BOOL WebInput::onMouse(int type, const EmscriptenMouseEvent* e, void* selfPtr) {
  auto* self = static_cast<WebInput*>(selfPtr);
  float x = 0, y = 0;
  self->toPixels(e->targetX, e->targetY, x, y);
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      // Only the left button plays, and a press already under way is not begun twice.
      if (e->button != 0 || self->mouseDown_) return EM_FALSE;
      if (self->handlers_.userGesture) self->handlers_.userGesture();
      // Stays false when the press fell on a band, which makes the moves and the release after it
      // do nothing.
      self->mouseDown_ = self->touch(kBegan, 0, x, y);
      return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
      if (!self->mouseDown_) return EM_FALSE;
      self->touch(kMoved, 0, x, y);
      return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEUP:
    // Leaving the canvas ends the press like a release, since a button let go outside would not be
    // reported to the canvas and the touch would stay down. The button is compared for a real
    // release only.
    case EMSCRIPTEN_EVENT_MOUSELEAVE:
      if (!self->mouseDown_ || (type == EMSCRIPTEN_EVENT_MOUSEUP && e->button != 0)) return EM_FALSE;
      if (self->handlers_.userGesture) self->handlers_.userGesture();
      self->mouseDown_ = false;
      self->touch(kEnded, 0, x, y);
      return EM_TRUE;
    default:
      return EM_FALSE;
  }
}

EM_BOOL WebInput::onKey(int, const EmscriptenKeyboardEvent* e, void* selfPtr) {
  auto* self = static_cast<WebInput*>(selfPtr);
  if (std::strcmp(e->key, "Escape") != 0 && std::strcmp(e->key, "GoBack") != 0 &&
      std::strcmp(e->key, "BrowserBack") != 0)
    return EM_FALSE;  // every other key keeps its browser meaning
  if (self->handlers_.userGesture) self->handlers_.userGesture();
  // A held key is still kept from the browser, but its repeats do not go back again.
  if (!e->repeat) self->backKey();
  return EM_TRUE;
}

void WebInput::backKey() {
  auto& d = engine::Director::get();
  d.keyPressed(engine::KEY_BACK);
  d.keyReleased(engine::KEY_BACK);
}

void WebInput::setBackground(bool hidden) {
  hidden_ = hidden;
  follow();
}

void WebInput::setUpright(bool upright) {
  upright_ = upright;
  follow();
}

// Two causes share one state, and the handlers run only when it flips. If the tab is hidden and
// the device is then turned upright, background runs once; showing the tab changes nothing yet,
// and foreground runs when the device is turned back.
void WebInput::follow() {
  const bool background = hidden_ || upright_;
  if (background == background_) return;
  // Set before the handlers run, so inBackground already gives the new answer inside them.
  background_ = background;
  if (background && handlers_.background) handlers_.background();
  if (!background && handlers_.foreground) handlers_.foreground();
}

EM_BOOL WebInput::onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* selfPtr) {
  static_cast<WebInput*>(selfPtr)->setBackground(e->hidden != 0);
  return EM_FALSE;
}

}  // namespace platform

// The page: the device is held upright (1) or turned back (0).
extern "C" EMSCRIPTEN_KEEPALIVE void plumtoddle_web_set_upright(int upright) {
  // Does nothing while no input object exists, so such a call from the page is not remembered for
  // a later one.
  if (platform::pageInput) platform::pageInput->setUpright(upright != 0);
}
