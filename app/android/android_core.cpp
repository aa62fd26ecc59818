/*
 * Owns one game on an Android surface and takes it through its life under a single lock.
 * surfaceCreated makes the renderer, the first usable size in surfaceChanged launches the game,
 * and drawFrame from then on delivers queued input, ticks the director and draws the scene. When
 * automated, drawFrame leaves the clock alone: time moves through command, whose driver works back
 * through frame and screenshot. pause saves the stored settings and stops the clock, and resume
 * starts it afresh.
 */
#include "app/android/android_core.h"

#include "app/driver/gles_screenshot.h"
#include "engine/director.h"
#include "engine/event_recorder.h"
#include "engine/log.h"

namespace app {

namespace {

// After a stall the game skips ahead instead of racing through the frames
// it missed (as the desktop loop does).
constexpr int kMaxCatchUp = 5;

}  // namespace

// Members are initialised in declaration order, so folders_ is filled before device_ reads the
// language from it. The parameter is moved from by then and must not be read instead.
AndroidCore::AndroidCore(AndroidFolders folders, plumtoddle::Host* host)
    : folders_(std::move(folders)),
      host_(host),
      device_(folders_.language.empty() ? std::string("en") : folders_.language),
      game_(startGame()) {
  device_.setEventSink([](nlohmann::json e) { engine::Director::get().events().record(std::move(e)); });
}

AndroidCore::~AndroidCore() {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  // The context went with the activity's surface: GL names are forgotten,
  // never deleted on whatever context this thread may have.
  if (renderer_) renderer_->contextLost();
  // The driver was built on this core and game_, so it goes before the game shuts down. setup_
  // goes last, so that shutdown still runs with the set-up in place.
  driver_.reset();
  if (launched_ && game_.shutdown) game_.shutdown();
  setup_.reset();
}

void AndroidCore::automate(std::optional<uint64_t> seed) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  automated_ = true;
  seed_ = seed;
}

bool AndroidCore::surfaceCreated(std::string* error) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  if (!renderer_) {
    std::string why;
    // On failure renderer_ stays null, so the next surfaceCreated tries again from the start.
    renderer_ = platform::GlesRenderer::create(&why);
    if (!renderer_) {
      if (error) *error = "the GLES2 renderer cannot start: " + why;
      return false;
    }
    // The size is read through the lambda at each call, so a later surfaceChanged needs no new
    // SceneBands.
    frameRenderer_ = std::make_unique<SceneBands>(*renderer_, [this] {
      return engine::Size{float(width_), float(height_)};
    });
    pictures_ = std::make_unique<platform::SdlGlesPictures>(*renderer_);
    text_ = std::make_unique<platform::SdlGlesText>(*renderer_);
    return true;
  }
  // GLSurfaceView makes a new context after the old one was lost (on
  // pause, by default): the pictures, text and targets are made again on it.
  renderer_->contextLost();
  std::string why;
  if (!renderer_->contextRestored(&why)) {
    if (error) *error = "the new GL context cannot be drawn on: " + why;
    return false;
  }
  engine::logLine("display: a new GL context; the game's pictures are made again on it");
  engine::Director::get().setNeedsRedraw();
  return true;
}

void AndroidCore::surfaceChanged(int width, int height) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  if (width <= 0 || height <= 0 || !renderer_) return;
  width_ = width;
  height_ = height;
  renderer_->setWindowSize(width, height);
  if (!launched_) launch();
  engine::Director::get().setNeedsRedraw();
}

void AndroidCore::launch() {
  engine::Services s;
  s.textures = pictures_.get();
  s.fonts = text_.get();
  s.audio = &audio_;
  s.device = &device_;
  s.makeView = [this](const std::string&) { return std::make_unique<SurfaceView>(*this); };
  GameSetupConfig setup;
  setup.services = s;
  setup.assetDir = folders_.assetDir;
  setup.dataDir = folders_.dataDir;
  setup.driven = automated_;
  setup.seed = seed_;
  setup.ownKeys = game_.ownsStoredKey;
  setup_ = std::make_unique<GameSetup>(setup);
  game_.launch(host_);
  if (automated_) driver_ = std::make_unique<AutomationDriver>(*this, game_);
  launched_ = true;
  // The clock starts after the launch, so the time spent loading is not played as missed frames.
  lastFrame_ = std::chrono::steady_clock::now();
  pending_ = 0;
}

void AndroidCore::drawFrame() {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  // launched_ implies a renderer, because surfaceChanged returns before launching when there is
  // none.
  if (!launched_ || !renderer_->contextAlive()) return;
  auto& director = engine::Director::get();
  if (!automated_ && !paused_) {
    input_.deliver();
    const auto now = std::chrono::steady_clock::now();
    pending_ += std::chrono::duration<double>(now - lastFrame_).count();
    lastFrame_ = now;
    // An interval of zero or less falls back to 1/60 s; with zero, the loop would run kMaxCatchUp
    // ticks in which no time passes.
    const double interval = director.getAnimationInterval() > 0 ? director.getAnimationInterval() : 1.0 / 60.0;
    int frames = 0;
    // Whole intervals are played and the remainder is carried over: at 1/60 s, 40 ms gives two
    // ticks and leaves about 6.7 ms. After a 200 ms stall five ticks run (about 83 ms) and the
    // rest is dropped below.
    while (pending_ >= interval && frames < kMaxCatchUp) {
      director.tick(interval);
      pending_ -= interval;
      ++frames;
    }
    if (frames == kMaxCatchUp) pending_ = 0;
  } else {
    input_.deliver();  // the driver's clock: what the host reported shows at once
  }
  renderer_->setWindowSize(width_, height_);
  renderer_->setFrameTarget(nullptr);
  director.drawFrame(*frameRenderer_);
}

std::string AndroidCore::command(const std::string& line) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  nlohmann::json answer;
  if (!driver_) {
    answer = {{"ok", false}, {"error", launched_ ? "the game is not automated" : "the game has not started"}};
  } else if (line.size() > AutomationDriver::kMaxLine) {
    answer = {{"ok", false}, {"error", "command too long"}};
  } else {
    // Input queued before the command reaches the game first, so the command acts on the state it
    // leaves.
    input_.deliver();
    answer = driver_->handleLine(line);
    if (driver_->quitRequested() && setup_) setup_->flushStore();
  }
  // Invalid UTF-8 in the answer is replaced, as dump would otherwise throw; the indent of -1 keeps
  // it on one line.
  return answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AndroidCore::pause() {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  if (paused_) return;
  paused_ = true;
  // A finger down before the app left never reaches the game; the game
  // ends the touches it has.
  input_.clear();
  if (launched_ && game_.background) game_.background();
  // Flushed after the background handler, so that what the handler stores is written too.
  if (setup_) setup_->flushStore();
}

void AndroidCore::resume() {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  // A resume with no pause before it is ignored, so the foreground handler runs once per pause.
  if (!paused_) return;
  paused_ = false;
  if (launched_ && game_.foreground) game_.foreground();
  // The time away is not played.
  lastFrame_ = std::chrono::steady_clock::now();
  pending_ = 0;
}

void AndroidCore::frame(double dt) {
  input_.deliver();
  engine::Director::get().tick(dt);
}

DriverScreenshot AndroidCore::screenshot(const std::string& path) {
  if (!renderer_ || !renderer_->contextAlive()) {
    DriverScreenshot shot;
    shot.error = "no GL context to draw on";
    return shot;
  }
  return writeGlesScreenshot(*renderer_, *frameRenderer_, width_, height_, path);
}

}  // namespace app
