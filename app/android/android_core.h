// The game on the Android host's GLSurfaceView: its renderer on the GL
// context the view makes, the game launched at the surface's first size,
// frames advanced and drawn on the GL thread, touches and the back key
// queued from the UI thread, pause and resume, a context lost while paused
// made again on the next one, and the automation driver.
//
// Threads, as a GLSurfaceView host calls: surfaceCreated, surfaceChanged,
// drawFrame and command on the GL thread; input(), pause, resume and the
// destructor on the UI thread (any thread will do). One lock keeps the game
// to one thread at a time.
#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "app/android/touch_inbox.h"
#include "app/driver/automation_driver.h"
#include "app/driver/driver_target.h"
#include "app/driver/game_entry.h"
#include "app/setup/game_setup.h"
#include "app/setup/scene_bands.h"
#include "engine/headless.h"
#include "platform/gles/gles_renderer.h"
#include "platform/sdl/gles_decoders.h"

namespace plumtoddle {
class Host;
}

namespace app {

struct AndroidFolders {
  std::string dataDir;   // the app's files folder: the settings
  std::string assetDir;  // the pictures, sounds, particles and font
  std::string language;  // the device's two-letter language ("en" when empty)
};

class AndroidCore : public DriverTarget {
 public:
  AndroidCore(AndroidFolders folders, plumtoddle::Host* host);
  // The activity is gone, and with it the GL context: the settings are
  // written and everything is released without touching GL.
  ~AndroidCore() override;
  AndroidCore(const AndroidCore&) = delete;
  AndroidCore& operator=(const AndroidCore&) = delete;

  // Before the surface's first size: the automation driver runs the clock
  // (drawFrame only draws; every event is kept for it), with these random
  // numbers when seeded.
  void automate(std::optional<uint64_t> seed);

  // ---- GL thread
  // A new GL context is current: the first (the renderer is made), or one
  // after the last was lost (everything made again on it). false with
  // `error` when no renderer can be made on it.
  bool surfaceCreated(std::string* error);
  // The surface's size in pixels; the first one launches the game (the
  // screen's size decides its design size).
  void surfaceChanged(int width, int height);
  // Delivers the queued input, advances the game by the time since the
  // last frame (in frames of 1/60 s; the driver's clock when automated) and
  // draws the whole frame: the surface's back buffer is not kept across swaps.
  void drawFrame();
  // One automation driver command line; its one-line JSON answer.
  std::string command(const std::string& line);
  bool launched() const { return launched_; }

  // ---- UI thread (any thread)
  TouchInbox& input() { return input_; }
  void pause();
  void resume();

  // ---- DriverTarget (GL thread, under the lock)
  void frame(double dt) override;
  bool quitRequested() const override { return false; }  // the activity ends the app
  DriverScreenshot screenshot(const std::string& path) override;

 private:
  // The surface's current size, as the director's view.
  class SurfaceView : public engine::View {
   public:
    explicit SurfaceView(const AndroidCore& core) : core_(core) {}
    std::string name() const override { return "Android surface"; }
    engine::Size frameSize() const override { return {float(core_.width_), float(core_.height_)}; }

   private:
    const AndroidCore& core_;
  };
  void launch();

  AndroidFolders folders_;
  plumtoddle::Host* host_;
  std::recursive_mutex lock_;
  TouchInbox input_;
  bool automated_ = false;
  std::optional<uint64_t> seed_;
  int width_ = 0, height_ = 0;
  bool launched_ = false, paused_ = false;
  std::chrono::steady_clock::time_point lastFrame_{};
  double pending_ = 0;

  // Declared in the order of their dependencies: the renderer outlives the
  // pictures and text made on it, and they outlive the set-up.
  std::unique_ptr<platform::GlesRenderer> renderer_;
  // Frames are drawn through it: the scene's edge carried across the bands
  // of a screen of another shape than the game's.
  std::unique_ptr<SceneBands> frameRenderer_;
  std::unique_ptr<platform::SdlGlesPictures> pictures_;
  std::unique_ptr<platform::SdlGlesText> text_;
  engine::SilentAudio audio_;
  engine::FixedDevice device_;
  std::unique_ptr<GameSetup> setup_;
  GameEntry game_;
  std::unique_ptr<AutomationDriver> driver_;
};

}  // namespace app
