// The game's own screens drawn by the GLES2 renderer (on headless EGL) and
// by the desktop's SDL renderer (on its offscreen OpenGL display), from the
// same scenes at the same moment with the same pictures and text: they must
// agree pixel by pixel within what the two blending paths may differ by
// (premultiplied against straight alpha at antialiased edges).
// PLUMTODDLE_GLES_SHOTS=DIR also writes both frames of each screen there.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/director.h"
#include "game_screens.h"
#include "platform/gles/egl_context.h"
#include "platform/sdl/gles_decoders.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_font_renderer.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_texture_source.h"

namespace {

using platform::RgbaImage;

constexpr int kWidth = 1024, kHeight = 768;

struct Frame {
  std::string name;
  RgbaImage pixels;
};

// Runs every screen with these services and draws it with `draw` into a
// frame of its size, which returns the frame's pixels.
std::vector<Frame> shootScreens(engine::TextureSource& textures, engine::FontRenderer& fonts,
                                const std::function<RgbaImage(int width, int height)>& draw) {
  std::vector<Frame> frames;
  for (const gles_cases::GameScreen& s : gles_cases::gameScreens()) {
    gles_cases::stageGameScreen(s, textures, fonts);
    frames.push_back({s.label(), draw(s.width, s.height)});
  }
  gles_cases::endGameScreens();
  return frames;
}

std::vector<Frame> shootWithSdl(std::string* error) {
  platform::DisplayOptions o;
  o.headless = true;
  o.width = kWidth;
  o.height = kHeight;
  auto display = platform::SdlDisplay::open(o, error);
  if (!display) return {};
  platform::SdlRenderer renderer(display->life());
  platform::SdlTextureSource textures(display->life());
  platform::SdlFontRenderer fonts(display->life());
  return shootScreens(textures, fonts, [&](int width, int height) {
    auto target = renderer.createTarget(width, height);
    renderer.setFrameTarget(target.get());
    engine::Director::get().drawFrame(renderer);
    const platform::SurfacePtr s = renderer.readPixels(target.get());
    renderer.setFrameTarget(nullptr);
    return platform::imageOfSurface(s.get());
  });
}

std::vector<Frame> shootWithGles(std::string* error) {
  auto context = platform::EglContext::openHeadless(error);
  if (!context) return {};
  auto renderer = platform::GlesRenderer::create(error);
  if (!renderer) return {};
  platform::SdlGlesPictures textures(*renderer);
  platform::SdlGlesText fonts(*renderer);
  return shootScreens(textures, fonts, [&](int width, int height) {
    auto target = renderer->createTarget(width, height);
    renderer->setFrameTarget(target.get());
    engine::Director::get().drawFrame(*renderer);
    RgbaImage image = renderer->readPixels(target.get());
    renderer->setFrameTarget(nullptr);
    return image;
  });
}

void writePng(const RgbaImage& image, const std::string& path) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width,
                                                      image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (s) IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
}

// Pixels whose largest channel difference exceeds `threshold`, and the mean
// difference over all channels.
struct Comparison {
  size_t over = 0;
  double mean = 0;
};
Comparison compareFrames(const RgbaImage& a, const RgbaImage& b, int threshold) {
  Comparison c;
  size_t over = 0, sum = 0;
  for (size_t i = 0; i < a.pixels.size(); i += 4) {
    int largest = 0;
    for (size_t k = 0; k < 3; ++k) {
      const int d = std::abs(int(a.pixels[i + k]) - int(b.pixels[i + k]));
      largest = std::max(largest, d);
      sum += size_t(d);
    }
    over += largest > threshold;
  }
  c.over = over;
  c.mean = double(sum) / (3 * double(a.pixels.size() / 4));
  return c;
}

TEST(GlesGameScreens, EveryScreenLooksAsOnTheDesktop) {
  std::string error;
  const std::vector<Frame> sdl = shootWithSdl(&error);
  ASSERT_FALSE(sdl.empty()) << "no offscreen SDL display: " << error;
  const std::vector<Frame> gles = shootWithGles(&error);
  ASSERT_FALSE(gles.empty()) << "no headless GLES2 context: " << error;
  ASSERT_EQ(sdl.size(), gles.size());
  const char* shots = std::getenv("PLUMTODDLE_GLES_SHOTS");
  for (size_t i = 0; i < sdl.size(); ++i) {
    const Frame &want = sdl[i], &got = gles[i];
    ASSERT_FALSE(got.pixels.empty()) << got.name;
    ASSERT_EQ(got.pixels.width, want.pixels.width) << got.name;
    if (shots) {
      writePng(want.pixels, std::string(shots) + "/" + want.name + "_sdl.png");
      writePng(got.pixels, std::string(shots) + "/" + got.name + "_gles.png");
    }
    // A missing or misplaced sprite (the smallest, a 30-unit toy, covers
    // about 900 pixels) changes hundreds of pixels by far more than 32.
    const Comparison c = compareFrames(got.pixels, want.pixels, 32);
    std::printf("%-28s pixels off by more than 32: %zu, mean difference %.3f\n", got.name.c_str(), c.over, c.mean);
    EXPECT_LT(c.over, 200u) << got.name;
    EXPECT_LT(c.mean, 0.5) << got.name;
  }
}

}  // namespace
