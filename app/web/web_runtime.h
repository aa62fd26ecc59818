// Everything the page's game needs, set up once: the canvas and its GLES2
// renderer, pictures, text, sound, input, device, the store in IndexedDB
// and the web host, installed in the director. It runs and draws frames and
// takes the driver's screenshots.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/driver/driver_target.h"
#include "app/setup/game_setup.h"
#include "app/setup/scene_bands.h"
#include "app/web/web_host.h"
#include "platform/gles/gles_renderer.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_canvas.h"
#include "platform/web/web_device.h"
#include "platform/web/web_file_sync.h"
#include "platform/web/web_font_renderer.h"
#include "platform/web/web_input.h"
#include "platform/web/web_texture_source.h"

namespace app {

struct WebConfig {
  bool driven = false;  // the automation driver runs the clock
  std::string language;
  std::optional<uint64_t> seed;
  WebLinks links;
  std::string assetDir = "/assets";  // the page's preloaded files
  std::string dataDir = "/data";     // IndexedDB, mounted by the page
  // Frames drawn in parts into a frame the page keeps, each shown with one
  // copy, instead of into the canvas's preserved drawing buffer (to
  // measure the two).
  bool keptFrame = false;
  // The game's own settings keys, kept first when the settings file is full.
  engine::Store::KeyFilter ownKeys;
};

class WebRuntime : public DriverTarget {
 public:
  static constexpr const char* kCanvas = "#canvas";

  static std::unique_ptr<WebRuntime> create(const WebConfig& config, std::string* error);
  ~WebRuntime() override;
  WebRuntime(const WebRuntime&) = delete;
  WebRuntime& operator=(const WebRuntime&) = delete;

  plumtoddle::Host& host() { return *host_; }
  const WebConfig& config() const { return config_; }
  void setLifecycle(std::function<void()> background, std::function<void()> foreground);
  platform::WebInput& input() { return *input_; }

  // ---- DriverTarget
  void frame(double dt) override;
  bool quitRequested() const override { return false; }  // a page is closed by its reader
  DriverScreenshot screenshot(const std::string& path) override;

  // Draws the current frame on the canvas when it can have changed (or
  // every frame, for the benchmark's worst case).
  void draw();
  // Seconds of game time during which ticking changes nothing the player
  // sees or hears (the director's), 0 while the screen waits for its files
  // or a frame is still to be drawn: how long the page's loop may sleep.
  double quietFor() const;
  void setDrawEveryFrame(bool every);
  // Off: every frame drawn whole (the benchmark's comparison).
  void setDrawInParts(bool on);
  long framesDrawn() const { return framesDrawn_; }
  // Called with the engine's language code whenever it changes (checked
  // after every frame and by followLanguage).
  void setLanguageChanged(std::function<void(const std::string&)> changed) { languageChanged_ = std::move(changed); }
  void followLanguage();
  // Writes changed settings through to IndexedDB.
  void syncFiles() {
    if (fileSync_) fileSync_->poll();
  }
  void flushStore();

 private:
  explicit WebRuntime(const WebConfig& config) : config_(config) {}
  bool init(std::string* error);
  // The smallest touch a button takes, in design units, from the size the
  // play area is shown at.
  static constexpr double kFingertipCssPixels = 48;
  void followTouchSize();

  WebConfig config_;
  std::unique_ptr<platform::WebCanvas> canvas_;
  std::unique_ptr<platform::GlesRenderer> renderer_;
  // The frame is drawn through it: the canvas fills the screen, the play
  // area letterboxed inside it, the scene's edge carried across the bands.
  std::unique_ptr<SceneBands> frameRenderer_;
  std::unique_ptr<engine::RenderTarget> keptFrame_;  // with config_.keptFrame
  std::unique_ptr<platform::WebTextureSource> textures_;
  std::unique_ptr<platform::WebFontRenderer> fonts_;
  std::unique_ptr<platform::WebAudio> audio_;
  std::unique_ptr<platform::WebDevice> device_;
  std::unique_ptr<platform::WebInput> input_;
  std::unique_ptr<WebHost> host_;
  std::unique_ptr<platform::WebFileSync> fileSync_;
  // The services installed, the data folder's lock and the settings.
  std::unique_ptr<GameSetup> setup_;
  std::function<void()> background_, foreground_;
  int drawnWidth_ = 0, drawnHeight_ = 0;  // the canvas's size at the last draw
  bool drawEveryFrame_ = false;
  bool waitedForFiles_ = false;  // the game has waited for files since the last draw
  long framesDrawn_ = 0;
  std::function<void(const std::string&)> languageChanged_;
  std::string followedLanguage_;
};

}  // namespace app
