#include "platform/sdl/sdl_display.h"

#include "engine/log.h"

namespace platform {

namespace {

std::string rendererNameOf(SDL_Renderer* r) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(r, &info) != 0 || !info.name) return "unknown";
  return info.name;
}

// Tries the GL renderer first, then the software one.
SDL_Renderer* createRenderer(SDL_Window* window, bool headless, bool vsync) {
  Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
  if (!headless && vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
  if (headless) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
  if (!r) {
    engine::logLine(std::string("display: no accelerated renderer (") + SDL_GetError() + "), using software");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  return r;
}

// The director's handle on a display it does not own.
class DisplayView : public engine::View {
 public:
  DisplayView(const SdlDisplay* display, std::string name)
      : display_(display), life_(display->life()), name_(std::move(name)), last_(display->frameSize()) {}
  std::string name() const override { return name_; }
  engine::Size frameSize() const override {
    if (auto life = life_.lock(); life && life->alive) last_ = display_->frameSize();
    return last_;
  }

 private:
  const SdlDisplay* display_;
  std::weak_ptr<RendererLife> life_;
  std::string name_;
  mutable engine::Size last_;
};

}  // namespace

std::unique_ptr<SdlDisplay> SdlDisplay::open(const DisplayOptions& options, std::string* error) {
  auto fail = [&](const std::string& what) -> std::unique_ptr<SdlDisplay> {
    if (error) *error = what + ": " + SDL_GetError();
    return nullptr;
  };
  if (options.width <= 0 || options.height <= 0) {
    if (error) *error = "display: bad size";
    return nullptr;
  }
  std::unique_ptr<SdlDisplay> d(new SdlDisplay());
  d->headless_ = options.headless;
  d->title_ = options.title;

  if (options.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  // Linear filtering for scaled pictures; the game scales nearly everything.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // Touch and mouse are told apart by the input code; no synthesized copies.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // A minimised game is told to go to the background, not kept drawing.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("display: cannot start video");
  d->ownsVideo_ = true;
  if (!options.headless) {
    // Without a display SDL falls back to drivers that show nothing; a
    // window nobody can see is refused unless that driver was asked for.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
      if (error) *error = "display: no screen to open a window on (is DISPLAY set?); use --headless to run without one";
      return nullptr;
    }
  }

  Uint32 flags = 0;
  if (options.headless) {
    flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL;
  } else {
    flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  d->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, flags);
  if (!d->window_ && options.headless) {
    // No EGL: an offscreen window without GL still takes the software renderer.
    engine::logLine(std::string("display: no GL window (") + SDL_GetError() + ")");
    d->window_ = SDL_CreateWindow(options.title.c_str(), 0, 0, options.width, options.height, SDL_WINDOW_HIDDEN);
  }
  if (!d->window_) return fail("display: cannot create the window");

  d->renderer_ = createRenderer(d->window_, options.headless, options.vsync);
  if (!d->renderer_) return fail("display: cannot create a renderer");
  SDL_SetRenderDrawBlendMode(d->renderer_, SDL_BLENDMODE_BLEND);
  d->rendererName_ = rendererNameOf(d->renderer_);
  d->life_ = std::make_shared<RendererLife>();
  d->life_->renderer = d->renderer_;
  engine::logAt(engine::LogLevel::Info,
                std::string("display: ") + SDL_GetCurrentVideoDriver() + " video, " + d->rendererName_ + " renderer");
  return d;
}

SdlDisplay::~SdlDisplay() {
  if (life_) life_->alive = false;
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

engine::Size SdlDisplay::frameSize() const {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) SDL_GetWindowSize(window_, &w, &h);
  return {float(w), float(h)};
}

void SdlDisplay::setTitle(const std::string& title) {
  title_ = title;
  SDL_SetWindowTitle(window_, title.c_str());
}

std::unique_ptr<engine::View> SdlDisplay::makeView(const std::string& title) {
  setTitle(title);
  return std::make_unique<DisplayView>(this, title);
}

}  // namespace platform
