// Everything a run of the executable needs, set up once: the SDL display
// (window or offscreen), renderer, pictures, text, sound, device, store and
// desktop host, installed in the director. It runs frames and takes
// screenshots; it knows nothing of what the frames show.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/desktop/corner_hold.h"
#include "app/desktop/desktop_device.h"
#include "app/desktop/desktop_host.h"
#include "app/desktop/exit_question.h"
#include "app/driver/driver_target.h"
#include "app/setup/game_setup.h"
#include "app/setup/scene_bands.h"
#include "engine/headless.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_font_renderer.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_texture_source.h"

namespace app {

struct RuntimeConfig {
  bool headless = false;
  bool automation = false;
  bool fullscreen = false;
  bool kiosk = false;  // fullscreen, no closing; a corner held for 3 s asks to quit
  int width = 1024, height = 768;
  std::string language;
  std::string dataDir;
  std::string assetDir;
  std::optional<uint64_t> seed;
  // The game's own settings keys, kept first when the settings file is full.
  engine::Store::KeyFilter ownKeys;
};

class Runtime : public DriverTarget {
 public:
  static constexpr const char* kIconFile = "plumtoddle_icon.png";
  // The one id of the desktop package: desktop entry, metainfo, icon name
  // and the window's class.
  static constexpr const char* kAppId = "org.plumtoddle.Plumtoddle";

  // nullptr with `error` set when a window was asked for and cannot be made.
  static std::unique_ptr<Runtime> create(const RuntimeConfig& config, std::string* error);
  ~Runtime() override;
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  plumtoddle::Host& host() { return *host_; }
  bool hasWindow() const { return display_ && !display_->isHeadless(); }
  const RuntimeConfig& config() const { return config_; }

  // The lifecycle the window's events lead to (the game's entry points).
  void setLifecycle(std::function<void()> background, std::function<void()> foreground);
  // Handles the window's queued events (input, lifecycle, close); true
  // when there were any.
  bool pumpEvents();
  // Window: waits up to `ms` for an event and handles it and the rest.
  void waitEvents(int ms);
  // Window: waits up to `ms` until an event is queued, leaving it queued;
  // true when one is.
  bool waitForEvent(int ms);
  // Seconds of game time from now during which ticking changes nothing:
  // the director's (Director::quietFor), or less while a corner is held
  // in kiosk mode.
  double quietFor() const;
  bool inBackground() const { return input_ && input_->inBackground(); }
  // One frame of dt seconds: with a window, its events are handled first and
  // the frame is drawn and shown after where it can have changed; headless,
  // nothing is drawn.
  void frame(double dt) override;
  // The game's frame of dt seconds alone, and what the program itself
  // watches frame by frame (kiosk mode's corner).
  void tick(double dt);
  // Draws and shows the current frame (window only), when the picture can
  // have changed since the last time this showed it (Director::needsRedraw);
  // true when it drew.
  bool drawToWindowIfNeeded();
  DriverScreenshot screenshot(const std::string& path) override;
  // The renderer of the window or the offscreen display (nullptr when none
  // could be made), for measuring frames drawn headless.
  platform::SdlRenderer* renderer() { return renderer_.get(); }

  // Safe from any thread.
  void requestQuit() { *quit_ = true; }
  // The game asked to quit, or SIGINT or SIGTERM came (stop_signals).
  bool quitRequested() const override;
  // Writes the settings; called at the end of every run.
  void flushStore();

 private:
  // What the first picture need not wait for (the window's icon, the sound
  // device), done in the frame after it is shown (at once without a window).
  void finishStart();
  explicit Runtime(const RuntimeConfig& config) : config_(config) {}
  bool init(std::string* error);
  void watchKioskCorner();
  void grabKeyboard();
  void watchKeyboardGrab();
  // What closing the window does: quits, except in kiosk mode.
  void closeRequested();

  RuntimeConfig config_;
  // Declared in the order of their dependencies: the display outlives every
  // texture, font and target made on it.
  std::unique_ptr<platform::SdlDisplay> display_;
  std::unique_ptr<platform::SdlRenderer> renderer_;
  // What frames are drawn with: the renderer, with the scene's bands beside
  // the play area where the window's shape differs from the game's.
  std::unique_ptr<SceneBands> frameRenderer_;
  std::unique_ptr<platform::SdlTextureSource> textures_;
  std::unique_ptr<platform::SdlFontRenderer> fonts_;
  std::unique_ptr<engine::AudioBackend> audio_;
  platform::SdlAudio* sdlAudio_ = nullptr;  // audio_, when it is SDL's: opened after the first picture
  bool pictureShown_ = false, started_ = false;
  std::unique_ptr<platform::SdlInput> input_;
  // Without any renderer: sizes from picture headers, nothing drawn.
  std::unique_ptr<engine::HeadlessTextureSource> headlessTextures_;
  std::unique_ptr<engine::HeadlessFontRenderer> headlessFonts_;
  std::unique_ptr<platform::DesktopDevice> device_;
  std::unique_ptr<platform::DesktopHost> host_;
  // The services installed, the data folder's lock and the settings.
  std::unique_ptr<GameSetup> setup_;
  ExitQuestion exitQuestion_;
  std::unique_ptr<CornerHold> cornerHold_;  // kiosk mode only
  bool keyboardGrabAsked_ = false, keyboardGrabbed_ = false;
  std::function<void()> background_, foreground_;
  std::shared_ptr<std::atomic<bool>> quit_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace app
