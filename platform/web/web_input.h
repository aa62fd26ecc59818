// The page's input as the engine's: touches (each finger its own id from 1),
// the mouse as touch 0, Escape and the browser's Back as the back key, and a
// hidden tab as the app going to the background. Positions are converted
// from CSS pixels to the canvas's pixels, then to scene coordinates; a touch
// that begins on a band outside the picture is ignored.
#pragma once

#include <emscripten/html5.h>

#include <functional>
#include <map>
#include <string>

namespace platform {

class WebInput {
 public:
  struct Handlers {
    std::function<void()> background, foreground;
    // Called while a real event is being handled, before the game sees it
    // (the page unlocks sound then).
    std::function<void()> userGesture;
  };
  static constexpr int kFirstFingerId = 1;

  WebInput(std::string canvasSelector, Handlers handlers);
  ~WebInput();
  WebInput(const WebInput&) = delete;
  WebInput& operator=(const WebInput&) = delete;

  bool inBackground() const { return background_; }
  // The back key, pressed and released (Escape, the browser's Back).
  void backKey();
  // The tab hidden or shown.
  void setBackground(bool hidden);
  // The device held upright: the game pauses as in the background (the page
  // shows a picture of the device turning) and goes on when turned back.
  void setUpright(bool upright);

 private:
  enum Phase { kBegan, kMoved, kEnded };
  static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* self);
  static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* self);
  static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* self);
  static EM_BOOL onVisibility(int type, const EmscriptenVisibilityChangeEvent* e, void* self);
  // CSS pixels of the canvas to its drawing-buffer pixels.
  void toPixels(double cssX, double cssY, float& x, float& y) const;
  // Sends one phase of touch `id`; false for a begin outside the picture.
  bool touch(Phase phase, int id, float px, float py);

  std::string canvas_;
  Handlers handlers_;
  // The game is in the background while the tab is hidden or the device upright.
  void follow();
  bool hidden_ = false, upright_ = false, background_ = false;
  bool mouseDown_ = false;
  std::map<long, int> fingers_;  // browser identifier -> engine touch id
  int nextFingerId_ = kFirstFingerId;
};

}  // namespace platform
