#include "app/web/web_runtime.h"

#include <stb/stb_image_write.h>

#include "engine/director.h"
#include "engine/event_recorder.h"
#include "engine/headless.h"
#include "engine/log.h"
#include "platform/web/web_glue.h"

namespace app {

std::unique_ptr<WebRuntime> WebRuntime::create(const WebConfig& config, std::string* error) {
  std::unique_ptr<WebRuntime> r(new WebRuntime(config));
  if (!r->init(error)) return nullptr;
  return r;
}

bool WebRuntime::init(std::string* error) {
  auto& director = engine::Director::get();
  canvas_ = platform::WebCanvas::open(kCanvas, error);
  if (!canvas_) return false;
  std::string rendererError;
  renderer_ = platform::GlesRenderer::create(&rendererError);
  if (!renderer_) {
    if (error) *error = "the WebGL renderer cannot start: " + rendererError;
    return false;
  }
  renderer_->setWindowSize(canvas_->width(), canvas_->height());
  // The game goes on while the browser holds the context back; the picture
  // comes back exactly as it was when it gives it back.
  canvas_->onContextLost([this] {
    engine::logLine("display: the browser took the WebGL context away; nothing is drawn until it gives it back");
    renderer_->contextLost();
  });
  canvas_->onContextRestored([this] {
    std::string why;
    if (!renderer_->contextRestored(&why)) {
      engine::logLine("display: the WebGL context came back but cannot be drawn on: " + why);
      return;
    }
    engine::logLine("display: the WebGL context is back; drawing again");
    engine::Director::get().setNeedsRedraw();
  });
  textures_ = std::make_unique<platform::WebTextureSource>(*renderer_);
  fonts_ = std::make_unique<platform::WebFontRenderer>(*renderer_);
  audio_ = std::make_unique<platform::WebAudio>();
  device_ = std::make_unique<platform::WebDevice>(config_.language);
  device_->setEventSink([](nlohmann::json e) { engine::Director::get().events().record(std::move(e)); });

  engine::Services s;
  s.textures = textures_.get();
  s.fonts = fonts_.get();
  s.audio = audio_.get();
  s.device = device_.get();
  s.makeView = [this](const std::string& name) { return canvas_->makeView(name); };
  director.setServices(s);
  director.events().setKeepDrained(false);
  if (!config_.driven) director.events().setLimit(kUndrivenEventLimit);
  director.assets().setRoot(config_.assetDir);
  if (config_.seed) director.random().setSource(std::make_unique<engine::SeededRandom>(*config_.seed));

  const std::string settings = config_.dataDir + "/" + kSettingsFile;
  store_.setOwnKeys(config_.ownKeys);
  store_.open(settings);
  director.setStore(&store_);
  fileSync_ = std::make_unique<platform::WebFileSync>(settings);
  // A corrupt file was just put aside: keep that in IndexedDB too.
  plumtoddle_web_sync_files();
  fileSync_->poll();

  host_ = std::make_unique<WebHost>(config_.links, device_.get());
  platform::WebInput::Handlers h;
  h.background = [this] {
    if (background_) background_();
  };
  h.foreground = [this] {
    if (foreground_) foreground_();
  };
  h.userGesture = [] { plumtoddle_web_user_gesture(); };
  input_ = std::make_unique<platform::WebInput>(kCanvas, h);
  return true;
}

WebRuntime::~WebRuntime() {
  flushStore();
  engine::Director::reset();
  engine::Director::get().textures().clear();
  engine::Director::get().setServices({});
  engine::Director::get().setStore(nullptr);
}

void WebRuntime::flushStore() {
  store_.flush();
  plumtoddle_web_sync_files();
}

void WebRuntime::setLifecycle(std::function<void()> background, std::function<void()> foreground) {
  background_ = std::move(background);
  foreground_ = std::move(foreground);
}

void WebRuntime::frame(double dt) {
  engine::Director::get().tick(dt);
  followLanguage();
}

void WebRuntime::followLanguage() {
  const std::string& code = engine::Director::get().assets().language();
  if (code == followedLanguage_) return;
  followedLanguage_ = code;
  if (languageChanged_) languageChanged_(code);
}

// A frame drawn by drawFrame leaves what was presented unknown, so the
// first frame drawn the normal way again is drawn whole.
void WebRuntime::setDrawEveryFrame(bool every) { drawEveryFrame_ = every; }

void WebRuntime::draw() {
  if (!renderer_->contextAlive()) return;  // the picture comes back with the context
  const int w = canvas_->width(), h = canvas_->height();
  auto& director = engine::Director::get();
  // The canvas keeps its last picture until it is drawn again: a frame is
  // drawn only when the picture can have changed, or the canvas's size did.
  if (w != drawnWidth_ || h != drawnHeight_) {
    director.setNeedsRedraw();
    drawnWidth_ = w;
    drawnHeight_ = h;
  }
  renderer_->setWindowSize(w, h);
  renderer_->setFrameTarget(nullptr);
  if (drawEveryFrame_) {
    director.drawFrame(*renderer_);
    ++framesDrawn_;
  } else if (director.drawFrameIfNeeded(*renderer_)) {
    ++framesDrawn_;
  }
}

DriverScreenshot WebRuntime::screenshot(const std::string& path) {
  DriverScreenshot shot;
  const int w = canvas_->width(), h = canvas_->height();
  // The page keeps its canvas within this; a larger one (a page of another
  // make) would not fit in memory twice over.
  constexpr int kMaxSide = 4096;
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
    shot.error = "cannot take a screenshot of a " + std::to_string(w) + "x" + std::to_string(h) + " canvas (at most " +
                 std::to_string(kMaxSide) + " a side)";
    return shot;
  }
  std::unique_ptr<engine::RenderTarget> target = renderer_->createTarget(w, h);
  if (!target) {
    shot.error = "cannot make an offscreen frame of " + std::to_string(w) + "x" + std::to_string(h);
    return shot;
  }
  // Drawn offscreen exactly as the canvas shows it, as on the desktop.
  renderer_->setFrameTarget(target.get());
  engine::Director::get().drawFrame(*renderer_);
  const platform::RgbaImage image = renderer_->readPixels(target.get());
  renderer_->setFrameTarget(nullptr);
  if (image.empty()) {
    shot.error = "cannot read the frame's pixels";
    return shot;
  }
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4)) {
    shot.error = "cannot write " + path;
    return shot;
  }
  shot.ok = true;
  shot.width = image.width;
  shot.height = image.height;
  return shot;
}

}  // namespace app
