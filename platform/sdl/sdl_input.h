// Turns SDL events into the director's input and the app's lifecycle: the
// left mouse button is touch 0, touch-screen fingers are touches with ids of
// their own, Escape and the device back button are the back key. Window
// pixels are converted by the director's fit policy; a touch that begins on a
// letterbox border is ignored.
#pragma once

#include <functional>
#include <map>
#include <utility>

#include <SDL.h>

namespace platform {

class SdlInput {
 public:
  struct Handlers {
    std::function<void()> background;
    std::function<void()> foreground;
    std::function<void()> quit;
  };
  SdlInput(SDL_Window* window, Handlers handlers) : window_(window), handlers_(std::move(handlers)) {}

  // Handles one event; false when it was not an input or lifecycle event.
  bool handle(const SDL_Event& event);
  // Handles every queued event. Lifecycle changes are netted over the batch:
  // the hidden-then-shown flicker a window system sends when a window first
  // appears does not send the game to the background and back.
  // Returns how many there were.
  size_t pumpAll();
  bool inBackground() const { return background_; }
  // Touch ids of fingers start here; 0 is the mouse.
  static constexpr int kFirstFingerId = 1;

 private:
  void goBackground();
  void goForeground();
  void applyLifecycle();
  // Window coordinates (points) to renderer pixels, for high-density screens.
  void toPixels(float& x, float& y) const;
  void touch(int phase, int id, float px, float py);
  // When the window comes back, or the pointer moves while SDL's idea of the
  // button is stale: ends the mouse touch whose release the window never saw
  // (the real button is up). SDL then still holds the button as pressed and
  // drops the next press, so the press is inferred (sdlHoldsStalePress_).
  void checkLostRelease();
  static bool leftButtonIsDown();

  SDL_Window* window_;
  Handlers handlers_;
  bool mouseDown_ = false;
  bool sdlHoldsStalePress_ = false;
  std::pair<float, float> lastMouse_{0, 0};  // renderer pixels of the mouse touch
  bool background_ = false;
  bool batching_ = false;
  bool wantBackground_ = false;
  std::map<SDL_FingerID, int> fingers_;
  int nextFingerId_ = kFirstFingerId;
};

}  // namespace platform
