#include "app/desktop/runtime.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "app/desktop/gl_driver_warmup.h"
#include "app/desktop/stop_signals.h"
#include "engine/director.h"
#include "engine/event_recorder.h"
#include "engine/log.h"
#include "game/parts/parental_gate.h"
#include "platform/sdl/file_stream.h"

namespace app {

// The constructor is private, which make_unique could not reach. When init() fails, the half-built
// object goes through the normal destructor, so that must cope with parts never made.
std::unique_ptr<Runtime> Runtime::create(const RuntimeConfig& config, std::string* error) {
  std::unique_ptr<Runtime> r(new Runtime(config));
  if (!r->init(error)) return nullptr;
  return r;
}

bool Runtime::init(std::string* error) {
  // The desktop matches the window to its entry and icon by this class
  // (the entry's StartupWMClass); a packager's own setting is kept.
  setenv("SDL_VIDEO_X11_WMCLASS", kAppId, 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", kAppId, 0);

  platform::DisplayOptions display;
  display.headless = config_.headless;
  display.width = config_.width;
  display.height = config_.height;
  display.fullscreen = config_.fullscreen || config_.kiosk;
  std::string displayError;
  // The GL driver loads meanwhile; its connection closes once SDL's renderer has it.
  std::unique_ptr<GlDriverWarmup> warmup = config_.headless ? nullptr : GlDriverWarmup::start();
  display_ = platform::SdlDisplay::open(display, &displayError);
  warmup.reset();
  if (!display_) {
    if (!config_.headless) {
      if (error) *error = displayError;
      return false;
    }
    // Headless runs go on without pictures: sizes come from the files.
    engine::logLine(displayError + "; running without a renderer (no screenshots)");
  }

  engine::Services s;
  if (display_) {
    renderer_ = std::make_unique<platform::SdlRenderer>(display_->life());
    if (renderer_->showsWindowInParts())
      engine::logAt(engine::LogLevel::Info, "display: frames are drawn and shown in the parts that change");
    frameRenderer_ = std::make_unique<SceneBands>(*renderer_, [this] { return display_->frameSize(); });
    textures_ = std::make_unique<platform::SdlTextureSource>(display_->life());
    // A window draws a screen's pictures a moment after it loads them.
    textures_->setDecodeAhead(hasWindow());
    fonts_ = std::make_unique<platform::SdlFontRenderer>(display_->life());
    s.textures = textures_.get();
    s.fonts = fonts_.get();
    s.makeView = [this](const std::string& name) { return display_->makeView(name); };
  } else {
    headlessTextures_ = std::make_unique<engine::HeadlessTextureSource>();
    headlessFonts_ = std::make_unique<engine::HeadlessFontRenderer>();
    s.textures = headlessTextures_.get();
    s.fonts = headlessFonts_.get();
    const engine::Size frame{float(config_.width), float(config_.height)};
    s.makeView = [frame](const std::string& name) { return std::make_unique<engine::HeadlessView>(name, frame); };
  }
  if (config_.headless) {
    audio_ = std::make_unique<engine::SilentAudio>();
  } else {
    // The sound device opens after the first picture is shown, not before it.
    auto audio = std::make_unique<platform::SdlAudio>(false);
    sdlAudio_ = audio.get();
    audio_ = std::move(audio);
  }
  s.audio = audio_.get();
  // Headless runs record the addresses but start no browser.
  device_ = std::make_unique<platform::DesktopDevice>(config_.language, !config_.headless);
  device_->setEventSink([](nlohmann::json e) { engine::Director::get().events().record(std::move(e)); });
  // Nothing takes a kiosk's child out to a browser.
  device_->setOpensUrls(!config_.kiosk);
  s.device = device_.get();
  GameSetupConfig setup;
  setup.services = s;
  setup.assetDir = config_.assetDir;
  setup.dataDir = config_.dataDir;
  setup.driven = config_.automation;
  setup.seed = config_.seed;
  setup.ownKeys = config_.ownKeys;
  setup_ = std::make_unique<GameSetup>(setup);

  platform::DesktopHost::Hooks hooks;
  hooks.quit = [quit = quit_] { *quit = true; };
  hooks.kiosk = config_.kiosk;
  // Only a grown-up leaves a kiosk: its quit is behind the parental gate.
  if (config_.kiosk) hooks.throughGate = [](std::function<void()> pass) { plumtoddle::ParentalGate::open(pass); };
  // A driven game never stops at a question, unless it is a kiosk, whose
  // way out is the question. Drawn in the game, it freezes nothing.
  if ((hasWindow() && !config_.automation) || config_.kiosk) {
    hooks.ask = [this](const std::string& question, std::function<void(bool)> answer) {
      exitQuestion_.ask(question, std::move(answer));
    };
  }
  host_ = std::make_unique<platform::DesktopHost>(config_.dataDir, platform::loadHostLinks(config_.dataDir),
                                                  device_.get(), hooks);

  if (hasWindow()) {
    platform::SdlInput::Handlers h;
    h.background = [this] {
      if (background_) background_();
    };
    h.foreground = [this] {
      if (foreground_) foreground_();
    };
    h.quit = [this] { closeRequested(); };
    input_ = std::make_unique<platform::SdlInput>(display_->window(), h);
    if (config_.kiosk) grabKeyboard();
  }
  if (config_.kiosk) watchKioskCorner();
  return true;
}

void Runtime::watchKioskCorner() {
  auto& director = engine::Director::get();
  cornerHold_ = std::make_unique<CornerHold>();
  director.setTouchObserver([this](engine::Director::TouchPhase phase, int id, engine::Vec2 at) {
    auto& d = engine::Director::get();
    switch (phase) {
      case engine::Director::TouchPhase::Began: {
        const engine::Scene* scene = d.getRunningScene();
        cornerHold_->began(id, CornerHold::windowPoint(at, d.getViewportRect(), d.getWinSize()), d.getFrameSize(),
                           d.getTime(), scene && CornerHold::onAButton(*scene, at));
        break;
      }
      case engine::Director::TouchPhase::Moved:
        cornerHold_->moved(id, CornerHold::windowPoint(at, d.getViewportRect(), d.getWinSize()));
        break;
      case engine::Director::TouchPhase::Ended:
        cornerHold_->ended(id);
        break;
    }
  });
  engine::logAt(engine::LogLevel::Info, "kiosk: the window stays open; hold a corner for 3 s to quit");
}

// The window manager's own keys (switching windows, showing the desktop,
// changing workspace) reach the game instead while it fills the screen.
// SDL holds the grab while the window has the focus (it takes it again
// when the focus comes back); watchKeyboardGrab says when it holds.
void Runtime::grabKeyboard() {
  SDL_SetHint(SDL_HINT_GRAB_KEYBOARD, "1");
  SDL_SetWindowKeyboardGrab(display_->window(), SDL_TRUE);
  keyboardGrabAsked_ = true;
}

void Runtime::watchKeyboardGrab() {
  const bool held = SDL_GetWindowKeyboardGrab(display_->window()) == SDL_TRUE;
  if (held != keyboardGrabbed_)
    engine::logAt(engine::LogLevel::Info, held ? "kiosk: the keyboard is grabbed"
                                               : "kiosk: the keyboard is let go while the window has no focus");
  keyboardGrabbed_ = held;
}

void Runtime::closeRequested() {
  if (config_.kiosk) {
    engine::logAt(engine::LogLevel::Info, "kiosk: closing the window is off; hold a corner for 3 s to quit");
    return;
  }
  requestQuit();
}

Runtime::~Runtime() {
  engine::Director::get().setTouchObserver(nullptr);
  setup_.reset();  // before the renderer, pictures and text it installed
}

bool Runtime::quitRequested() const { return *quit_ || stopSignalled(); }

void Runtime::flushStore() {
  if (setup_) setup_->flushStore();
}

void Runtime::setLifecycle(std::function<void()> background, std::function<void()> foreground) {
  background_ = std::move(background);
  foreground_ = std::move(foreground);
}

bool Runtime::pumpEvents() { return input_ && input_->pumpAll() > 0; }

bool Runtime::waitForEvent(int ms) { return input_ && SDL_WaitEventTimeout(nullptr, ms) == 1; }

double Runtime::quietFor() const {
  const auto& director = engine::Director::get();
  double quiet = director.quietFor();
  if (cornerHold_)
    if (const std::optional<double> due = cornerHold_->dueAt())
      quiet = std::min(quiet, std::max(0.0, *due - director.getTime()));
  return quiet;
}

// Without a window this returns at once and does not wait, so a loop cannot use it as its pause
// there.
void Runtime::waitEvents(int ms) {
  if (!input_) return;
  SDL_Event e;
  // The wait takes its event off the queue, so it must be handled here or it would be lost;
  // pumpAll() then handles those behind it.
  if (SDL_WaitEventTimeout(&e, ms)) input_->handle(e);
  input_->pumpAll();
}

// Events come first so that input already acts in this frame and the drawing shows its result.
void Runtime::frame(double dt) {
  pumpEvents();
  tick(dt);
  drawToWindowIfNeeded();
}

void Runtime::tick(double dt) {
  finishStart();  // in the frame after the first picture
  auto& director = engine::Director::get();
  director.tick(dt);
  if (keyboardGrabAsked_) watchKeyboardGrab();
  if (cornerHold_ && cornerHold_->update(director.getTime())) {
    engine::logAt(engine::LogLevel::Info, "kiosk: a corner was held; asking whether to quit");
    host_->askToQuit();
  }
}

bool Runtime::drawToWindowIfNeeded() {
  if (!hasWindow()) return false;
  renderer_->setFrameTarget(nullptr);
  const bool drew = engine::Director::get().drawFrameIfNeeded(*frameRenderer_);
  pictureShown_ = pictureShown_ || drew;
  return drew;
}

void Runtime::finishStart() {
  if (started_ || (hasWindow() && !pictureShown_)) return;
  started_ = true;
  if (hasWindow()) {
    std::string why;
    const auto iconFile = platform::readMediaFile(config_.assetDir + "/" + kIconFile, why);
    SDL_RWops* rw = iconFile ? platform::streamOver(*iconFile) : nullptr;
    if (SDL_Surface* icon = rw ? IMG_Load_RW(rw, 1) : nullptr) {
      SDL_SetWindowIcon(display_->window(), icon);
      SDL_FreeSurface(icon);
    }
  }
  if (sdlAudio_) sdlAudio_->open();
}

DriverScreenshot Runtime::screenshot(const std::string& path) {
  DriverScreenshot shot;
  // Reached in headless runs that went on without a display; a windowed run fails in init()
  // instead.
  if (!renderer_) {
    shot.error = "no renderer could be made in this run, so no screenshot";
    return shot;
  }
  const engine::Size frame = display_->frameSize();
  // Draws unconditionally, unlike drawToWindowIfNeeded(), since an unchanged picture must still be
  // captured. It uses frameRenderer_ and not the renderer passed in, so the bands beside the play
  // area are in the picture too.
  const platform::ScreenshotResult r = platform::writeScreenshot(
      *renderer_, int(frame.width), int(frame.height),
      [this](engine::Renderer&) { engine::Director::get().drawFrame(*frameRenderer_); }, path);
  shot.ok = r.ok;
  shot.width = r.width;
  shot.height = r.height;
  shot.error = r.error;
  return shot;
}

}  // namespace app
