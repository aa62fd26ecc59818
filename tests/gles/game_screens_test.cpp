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

#include "desktop_decoders.h"
#include "engine/director.h"
#include "engine/headless.h"
#include "engine/random.h"
#include "game/shell/application.h"
#include "game/shell/game_state.h"
#include "game/shell/host.h"
#include "game/shell/scene_registry.h"
#include "platform/gles/egl_context.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_font_renderer.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_texture_source.h"
#include "tests/support/recording_host.h"

namespace {

using platform::RgbaImage;

constexpr int kWidth = 1024, kHeight = 768;
constexpr double kFrame = 1.0 / 60.0;

// A screen, and how long it runs before it is drawn (its entrance played).
struct Screen {
  const char* name;
  double seconds;
  engine::TransitionType transition = engine::TransitionType::None;
  int width = kWidth, height = kHeight;
};
const Screen kScreens[] = {
    {"Main_Screen", 4.0},
    {"Level_Screen", 1.5},
    {"Train_view", 3.0},
    {"Count_toys", 2.0},
    {"Bigger_smaller", 2.0},
    {"Make_Pair", 2.0},
    {"Correct_Color", 2.0},
    {"Correct_shape", 2.0},
    {"StartWith_Latter", 2.0},
    {"Board_view", 2.0},
    // Half-way through the sweep from the title to the character select.
    {"Level_Screen", 0.5, engine::TransitionType::Radial},
    // A large screen: the sharp pictures, two pixels a unit.
    {"Count_toys", 2.0, engine::TransitionType::None, 2 * kWidth, 2 * kHeight},
};

struct Frame {
  std::string name;
  RgbaImage pixels;
};

// Runs every screen with these services and draws it with `draw` into a
// frame of its size, which returns the frame's pixels.
std::vector<Frame> shootScreens(engine::TextureSource& textures, engine::FontRenderer& fonts,
                                const std::function<RgbaImage(int width, int height)>& draw) {
  std::vector<Frame> frames;
  plumtoddle::RecordingHost host;
  engine::SilentAudio audio;
  engine::FixedDevice device;
  for (const Screen& s : kScreens) {
    plumtoddle::Application::destroy();
    engine::Director::reset();
    engine::Director& d = engine::Director::get();
    engine::Services services;
    services.textures = &textures;
    services.fonts = &fonts;
    services.audio = &audio;
    services.device = &device;
    services.makeView = [&s](const std::string& name) {
      return std::make_unique<engine::HeadlessView>(name, engine::Size{float(s.width), float(s.height)});
    };
    d.setServices(services);
    d.assets().setRoot(PLUMTODDLE_ASSET_DIR);
    d.random().setSource(std::make_unique<engine::SeededRandom>(1));
    plumtoddle::setHost(&host);
    plumtoddle::resetGameState();
    plumtoddle::Application::create().applicationDidFinishLaunching();
    d.tick(kFrame);
    // A stage under way: a coloured train with one toy, so that the games
    // do not send the child back to the hub.
    plumtoddle::Character_no = 2;
    plumtoddle::is_trainview_complete = std::string(s.name) != "Train_view";
    for (int n = 1; n <= 4; ++n) plumtoddle::wagon_set_no[n] = n * 2;
    plumtoddle::train_toy = 1;
    if (std::string(s.name) != "Main_Screen") {
      if (s.transition == engine::TransitionType::None) {
        d.replaceScene(plumtoddle::makeScene(s.name));
      } else {
        d.replaceScene(plumtoddle::makeScene(s.name), s.transition, 1.0);
      }
    }
    for (int i = 0; i < int(s.seconds / kFrame); ++i) d.tick(kFrame);
    std::string name = s.name;
    if (s.transition != engine::TransitionType::None) name += "_transition";
    if (s.width != kWidth) name += "_" + std::to_string(s.width);
    frames.push_back({name, draw(s.width, s.height)});
  }
  plumtoddle::Application::destroy();
  engine::Director::reset();
  engine::Director::get().textures().clear();
  engine::Director::get().setServices({});
  plumtoddle::setHost(nullptr);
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
    return gles_cases::imageOfSurface(s.get());
  });
}

std::vector<Frame> shootWithGles(std::string* error) {
  auto context = platform::EglContext::openHeadless(error);
  if (!context) return {};
  auto renderer = platform::GlesRenderer::create(error);
  if (!renderer) return {};
  gles_cases::DesktopPictures textures(*renderer);
  gles_cases::DesktopText fonts(*renderer);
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
