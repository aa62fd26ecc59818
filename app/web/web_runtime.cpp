#include "app/web/web_runtime.h"

#include <emscripten/html5.h>

#include "app/driver/gles_screenshot.h"
#include "engine/director.h"
#include "engine/event_recorder.h"
#include "engine/headless.h"
#include "engine/log.h"
#include "platform/web/web_glue.h"
#include "platform/web/web_pending_files.h"

namespace app {

std::unique_ptr<WebRuntime> WebRuntime::create(const WebConfig& config, std::string* error) {
  std::unique_ptr<WebRuntime> r(new WebRuntime(config));
  if (!r->init(error)) return nullptr;
  return r;
}

bool WebRuntime::init(std::string* error) {
  canvas_ = platform::WebCanvas::open(kCanvas, error, !config_.keptFrame);
  if (!canvas_) return false;
  std::string rendererError;
  renderer_ = platform::GlesRenderer::create(&rendererError);
  if (!renderer_) {
    if (error) *error = "the WebGL renderer cannot start: " + rendererError;
    return false;
  }
  renderer_->setWindowSize(canvas_->width(), canvas_->height());
  renderer_->setWindowKeepsPixels(!config_.keptFrame);  // the canvas preserves its drawing buffer
  frameRenderer_ = std::make_unique<SceneBands>(*renderer_, [this] {
    return engine::Size{float(canvas_->width()), float(canvas_->height())};
  });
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
  GameSetupConfig setup;
  setup.services = s;
  setup.assetDir = config_.assetDir;
  setup.dataDir = config_.dataDir;
  setup.driven = config_.driven;
  setup.seed = config_.seed;
  setup.ownKeys = config_.ownKeys;
  setup_ = std::make_unique<GameSetup>(setup);
  fileSync_ = std::make_unique<platform::WebFileSync>(setup_->settingsPath());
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
  setup_.reset();  // before the renderer, pictures and text it installed
  plumtoddle_web_sync_files();
}

void WebRuntime::flushStore() {
  if (setup_) setup_->flushStore();
  plumtoddle_web_sync_files();
}

void WebRuntime::setLifecycle(std::function<void()> background, std::function<void()> foreground) {
  background_ = std::move(background);
  foreground_ = std::move(foreground);
}

void WebRuntime::frame(double dt) {
  // A screen whose files are still on their way waits for them, its clock
  // stopped, behind the page's loading bar.
  if (platform::waitingForFiles()) {
    waitedForFiles_ = true;
    return;
  }
  engine::Director::get().tick(dt);
  followLanguage();
}

void WebRuntime::followLanguage() {
  const std::string& code = engine::Director::get().assets().language();
  if (code == followedLanguage_) return;
  followedLanguage_ = code;
  if (languageChanged_) languageChanged_(code);
}

double WebRuntime::quietFor() const {
  if (platform::waitingForFiles() || waitedForFiles_ || drawEveryFrame_ || !renderer_->contextAlive()) return 0;
  if (canvas_->width() != drawnWidth_ || canvas_->height() != drawnHeight_) return 0;
  return engine::Director::get().quietFor();
}

// A frame drawn by drawFrame leaves what was presented unknown, so the
// first frame drawn the normal way again is drawn whole.
void WebRuntime::setDrawEveryFrame(bool every) { drawEveryFrame_ = every; }

void WebRuntime::setDrawInParts(bool on) {
  renderer_->allowParts(on);
  engine::Director::get().setNeedsRedraw();
}

void WebRuntime::draw() {
  if (!renderer_->contextAlive()) return;   // the picture comes back with the context
  if (platform::waitingForFiles()) return;  // nothing is drawn of a screen not all there
  const int w = canvas_->width(), h = canvas_->height();
  auto& director = engine::Director::get();
  if (waitedForFiles_) {
    director.setNeedsRedraw();
    waitedForFiles_ = false;
  }
  // The canvas keeps its last picture until it is drawn again: a frame is
  // drawn only when the picture can have changed, or the canvas's size did.
  if (w != drawnWidth_ || h != drawnHeight_) {
    director.setNeedsRedraw();
    drawnWidth_ = w;
    drawnHeight_ = h;
  }
  followTouchSize();
  renderer_->setWindowSize(w, h);
  if (config_.keptFrame && (!keptFrame_ || keptFrame_->width() != w || keptFrame_->height() != h)) {
    keptFrame_ = renderer_->createTarget(w, h);
    director.setNeedsRedraw();
  }
  renderer_->setFrameTarget(keptFrame_.get());
  bool drew = false;
  if (drawEveryFrame_) {
    director.drawFrame(*frameRenderer_);
    drew = true;
  } else {
    drew = director.drawFrameIfNeeded(*frameRenderer_);
  }
  if (drew) ++framesDrawn_;
  renderer_->setFrameTarget(nullptr);
  if (drew && keptFrame_) renderer_->showTarget(keptFrame_.get());
}

// Every button takes a touch at least kFingertipCssPixels wide, however
// small the play area is shown (a phone shows a 90-unit button at 46 CSS px).
void WebRuntime::followTouchSize() {
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
  auto& director = engine::Director::get();
  const double playPixels = director.getViewportRect().size.width;  // of the canvas's drawing buffer
  if (cssW <= 0 || playPixels <= 0 || canvas_->width() <= 0) return;
  const double playCss = playPixels * cssW / canvas_->width();
  director.setMinimumTouchSize(float(kFingertipCssPixels * director.getWinSize().width / playCss));
}

// Drawn offscreen exactly as the canvas shows it, as on the desktop.
DriverScreenshot WebRuntime::screenshot(const std::string& path) {
  return writeGlesScreenshot(*renderer_, *frameRenderer_, canvas_->width(), canvas_->height(), path);
}

}  // namespace app
