// A headless SDL display (offscreen driver, GL renderer) shared by the tests
// of a suite, with the director's services on it, and helpers to make solid
// textures, draw the running scene into a target and read pixels back.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <SDL.h>

#include "engine/director.h"
#include "engine/headless.h"
#include "engine/layer.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_font_renderer.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_texture.h"
#include "platform/sdl/sdl_texture_source.h"

namespace plumtoddle_test {

struct Rgba {
  int r, g, b, a;
};

inline ::testing::AssertionResult near(Rgba got, Rgba want, int tolerance = 8) {
  auto close = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
  if (close(got.r, want.r) && close(got.g, want.g) && close(got.b, want.b)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << got.r << "," << got.g << "," << got.b << ") want (" << want.r
                                       << "," << want.g << "," << want.b << ")";
}

class OffscreenTest : public ::testing::Test {
 public:
  static constexpr int kWindowW = 320, kWindowH = 240;

  static void SetUpTestSuite() {
    platform::DisplayOptions o;
    o.headless = true;
    o.width = kWindowW;
    o.height = kWindowH;
    std::string error;
    display_ = platform::SdlDisplay::open(o, &error).release();
    if (!display_) return;
    renderer_ = new platform::SdlRenderer(display_->life());
    textures_ = new platform::SdlTextureSource(display_->life());
    fonts_ = new platform::SdlFontRenderer(display_->life());
  }
  static void TearDownTestSuite() {
    engine::Director::reset();
    engine::Director::get().textures().clear();
    engine::Director::get().setServices({});
    delete fonts_;
    delete textures_;
    delete renderer_;
    delete display_;
    fonts_ = nullptr;
    textures_ = nullptr;
    renderer_ = nullptr;
    display_ = nullptr;
  }

 protected:
  void SetUp() override {
    ASSERT_NE(display_, nullptr) << "no offscreen display could be opened";
    engine::Director::reset();
    engine::Services s;
    s.textures = textures_;
    s.fonts = fonts_;
    engine::Director::get().setServices(s);
  }
  void TearDown() override {
    engine::Director::reset();
    engine::Director::get().textures().clear();
  }

  // A frame of w x h pixels showing `design` with `policy`.
  void useFrame(int w, int h, engine::Size design, engine::FitPolicy policy) {
    auto& d = engine::Director::get();
    d.setView(std::make_unique<engine::HeadlessView>("test", engine::Size{float(w), float(h)}));
    d.setDesignResolution(design, policy);
  }

  // A texture registered under `name`, filled by `pixel(x, y)` (y down).
  template <class F>
  static void makeTexture(const std::string& name, int w, int h, F pixel) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const Rgba c = pixel(x, y);
        static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] =
            SDL_MapRGBA(s->format, Uint8(c.r), Uint8(c.g), Uint8(c.b), Uint8(c.a));
      }
    engine::Director::get().textures().put(name, platform::SdlTexture::fromSurface(name, s, display_->life()));
    SDL_FreeSurface(s);
  }
  static void makeSolid(const std::string& name, Rgba c, int size = 16) {
    makeTexture(name, size, size, [c](int, int) { return c; });
  }

  // Draws the director's frame into a new target of the view's size and
  // keeps its pixels.
  void drawFrame() {
    const engine::Size f = engine::Director::get().getFrameSize();
    auto target = renderer_->createTarget(int(f.width), int(f.height));
    ASSERT_NE(target, nullptr);
    renderer_->setFrameTarget(target.get());
    engine::Director::get().drawFrame(*renderer_);
    readBack(target.get());
    renderer_->setFrameTarget(nullptr);
  }
  void readBack(engine::RenderTarget* target) {
    pixels_ = renderer_->readPixels(target);
    ASSERT_NE(pixels_, nullptr);
  }
  // Pixel at window coordinates (origin top-left).
  Rgba at(float x, float y) const {
    const int ix = int(x), iy = int(y);
    if (!pixels_ || ix < 0 || iy < 0 || ix >= pixels_->w || iy >= pixels_->h) return {-1, -1, -1, -1};
    const auto* p = static_cast<const Uint8*>(pixels_->pixels) + iy * pixels_->pitch + ix * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  // Pixel under a scene point, for a stretch fit of equal frame and design size.
  Rgba atScene(engine::Vec2 p) const { return at(p.x, float(pixels_->h) - p.y); }

  ~OffscreenTest() override { pixels_.reset(); }

  static inline platform::SdlDisplay* display_ = nullptr;
  static inline platform::SdlRenderer* renderer_ = nullptr;
  static inline platform::SdlTextureSource* textures_ = nullptr;
  static inline platform::SdlFontRenderer* fonts_ = nullptr;
  platform::SurfacePtr pixels_;
};

}  // namespace plumtoddle_test
