// The renderers' pixel cases (render_cases.h), one table run against both:
// the GLES2 renderer on Mesa's headless EGL and the SDL renderer on SDL's
// offscreen display (its OpenGL renderer), one test per case and renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/gles/egl_context.h"
#include "platform/gles/gles_renderer.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_texture.h"
#include "render_cases.h"

namespace {

// The SDL renderer's side of the table.
class SdlCaseRenderer : public gles_cases::CaseRenderer {
 public:
  explicit SdlCaseRenderer(platform::SdlRenderer& r) : r_(r), atlas_(std::make_shared<platform::SdlAtlas>(r.life())) {}
  engine::Renderer& renderer() override { return r_; }
  std::shared_ptr<engine::Texture> upload(const std::string& name, const platform::RgbaImage& image, int density,
                                          bool shared) override {
    if (image.empty() || image.pixels.size() != size_t(image.width) * size_t(image.height) * 4) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width,
                                                        image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    auto t = platform::SdlTexture::fromPixels(name, s, r_.life(), density, shared ? atlas_ : nullptr);
    SDL_FreeSurface(s);
    return t;
  }
  void setFrameTarget(engine::RenderTarget* target) override { r_.setFrameTarget(target); }
  platform::RgbaImage readPixels(engine::RenderTarget* target) override {
    platform::RgbaImage image;
    platform::SurfacePtr s = r_.readPixels(target);
    if (!s) return image;
    image.width = s->w;
    image.height = s->h;
    image.pixels.resize(size_t(s->w) * size_t(s->h) * 4);
    for (int y = 0; y < s->h; ++y)
      std::copy_n(static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch), size_t(s->w) * 4,
                  image.pixels.begin() + long(size_t(y) * size_t(s->w) * 4));
    return image;
  }
  void setOptions(const engine::PlanOptions& options) override { r_.setPlanOptions(options); }
  engine::PlanCounts planCounts() const override { return r_.planCounts(); }
  size_t drawCalls() const override { return r_.geometryCalls(); }
  size_t maxQuadsPerCall() const override { return 0; }

 private:
  platform::SdlRenderer& r_;
  std::shared_ptr<platform::SdlAtlas> atlas_;  // as the texture source has for picture files
};

class GlesContext : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    context_ = platform::EglContext::openHeadless(&error_).release();
    if (!context_) return;
    renderer_ = platform::GlesRenderer::create(&error_).release();
    if (renderer_) std::printf("GLES2 on %s (%s)\n", context_->rendererName().c_str(), context_->how().c_str());
    if (renderer_) cases_ = gles_cases::glesCaseRenderer(*renderer_).release();
  }
  static void TearDownTestSuite() {
    delete cases_;
    cases_ = nullptr;
    delete renderer_;
    delete context_;
    renderer_ = nullptr;
    context_ = nullptr;
  }

 protected:
  // The SDL suite's display may have made its own context current meanwhile.
  void SetUp() override {
    if (context_) context_->makeCurrent();
  }
  static inline platform::EglContext* context_ = nullptr;
  static inline platform::GlesRenderer* renderer_ = nullptr;
  static inline gles_cases::CaseRenderer* cases_ = nullptr;
  static inline std::string error_;
};

class GlesRender : public GlesContext, public ::testing::WithParamInterface<std::string> {};

TEST_P(GlesRender, Case) {
  ASSERT_NE(cases_, nullptr) << "no headless GLES2 context: " << error_;
  const gles_cases::CaseResult r = gles_cases::runCase(*cases_, GetParam());
  EXPECT_TRUE(r.passed) << r.message;
}

INSTANTIATE_TEST_SUITE_P(Cases, GlesRender, ::testing::ValuesIn(gles_cases::caseNames()),
                         [](const ::testing::TestParamInfo<std::string>& param) { return param.param; });

// A page asking for a renamed case must not be told it passed.
TEST_F(GlesContext, AnUnknownCaseFails) {
  ASSERT_NE(cases_, nullptr) << "no headless GLES2 context: " << error_;
  const gles_cases::CaseResult r = gles_cases::runCase(*cases_, "NoSuchCase");
  EXPECT_FALSE(r.passed);
  EXPECT_FALSE(r.message.empty());
}

// The same table on the SDL renderer (SDL's offscreen display and its
// OpenGL renderer), but for the GLES2 renderer's own cases.
class SdlContext : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    platform::DisplayOptions o;
    o.headless = true;
    o.width = 320;
    o.height = 240;
    display_ = platform::SdlDisplay::open(o, &error_).release();
    if (!display_) return;
    renderer_ = new platform::SdlRenderer(display_->life());
    cases_ = new SdlCaseRenderer(*renderer_);
  }
  static void TearDownTestSuite() {
    delete cases_;
    delete renderer_;
    delete display_;
    cases_ = nullptr;
    renderer_ = nullptr;
    display_ = nullptr;
  }

 protected:
  static inline platform::SdlDisplay* display_ = nullptr;
  static inline platform::SdlRenderer* renderer_ = nullptr;
  static inline SdlCaseRenderer* cases_ = nullptr;
  static inline std::string error_;
};

class SdlRender : public SdlContext, public ::testing::WithParamInterface<std::string> {};

TEST_P(SdlRender, Case) {
  ASSERT_NE(cases_, nullptr) << "no offscreen SDL display: " << error_;
  const gles_cases::CaseResult r = gles_cases::runCase(*cases_, GetParam());
  EXPECT_TRUE(r.passed) << r.message;
}

INSTANTIATE_TEST_SUITE_P(Cases, SdlRender, ::testing::ValuesIn(gles_cases::caseNames(false)),
                         [](const ::testing::TestParamInfo<std::string>& param) { return param.param; });

TEST_F(SdlContext, TheGlesRenderersOwnCasesAreNotRunHere) {
  ASSERT_NE(cases_, nullptr) << "no offscreen SDL display: " << error_;
  const gles_cases::CaseResult r = gles_cases::runCase(*cases_, "DeferredDecoding");
  EXPECT_FALSE(r.passed);
}

// The window's framebuffer (a canvas, a phone's surface; here a pbuffer):
// drawn with rows the right way up, read back, and presented through the
// hook only when no frame target stands in for it.
TEST(GlesWindow, DrawsReadsBackAndPresents) {
  constexpr int w = 64, h = 48;
  std::string error;
  auto context = platform::EglContext::openHeadless(&error, w, h);
  ASSERT_NE(context, nullptr) << error;
  auto renderer = platform::GlesRenderer::create(&error);
  ASSERT_NE(renderer, nullptr) << error;
  int presented = 0;
  renderer->setPresentHook([&] { ++presented; });
  renderer->setWindowSize(w, h);
  renderer->setTarget(nullptr);
  // Design 32 x 24 shown whole: two pixels a unit.
  renderer->setViewport({0, 0, float(w), float(h)}, {32, 24});
  renderer->clear({255, 0, 0, 255});
  engine::DrawList list;
  engine::DrawQuad green;
  green.size = {8, 6};  // the bottom-left corner of the scene
  green.color = {0, 255, 0, 255};
  list.add(green);
  renderer->draw(list);
  renderer->present();
  EXPECT_EQ(presented, 1);

  const platform::RgbaImage pixels = renderer->readPixels();
  ASSERT_EQ(pixels.width, w);
  ASSERT_EQ(pixels.height, h);
  auto at = [&](int x, int y) {
    const uint8_t* p = pixels.at(x, y);
    return std::vector<int>{p[0], p[1], p[2]};
  };
  EXPECT_EQ(at(2, h - 2), (std::vector<int>{0, 255, 0})) << "the scene's bottom-left is the window's bottom-left";
  EXPECT_EQ(at(2, 2), (std::vector<int>{255, 0, 0}));
  EXPECT_EQ(at(w - 2, h - 2), (std::vector<int>{255, 0, 0}));

  auto frame = renderer->createTarget(w, h);
  ASSERT_NE(frame, nullptr);
  renderer->setFrameTarget(frame.get());
  renderer->present();
  EXPECT_EQ(presented, 1) << "a frame drawn offscreen is not presented";

  // A kept frame shown with one copy: the window shows it as it is, rows the right way up.
  renderer->setTarget(nullptr);
  renderer->clear({0, 0, 255, 255});
  renderer->draw(list);
  renderer->setFrameTarget(nullptr);
  renderer->showTarget(frame.get());
  EXPECT_EQ(presented, 2) << "the copy is presented";
  const platform::RgbaImage kept = renderer->readPixels(frame.get());
  const platform::RgbaImage shown = renderer->readPixels();
  EXPECT_EQ(shown.pixels, kept.pixels);
  ASSERT_EQ(shown.width, w);
  const uint8_t* top = shown.at(2, 2);
  EXPECT_EQ((std::vector<int>{top[0], top[1], top[2]}), (std::vector<int>{0, 0, 255})) << "the kept frame's, not red";
  const uint8_t* corner = shown.at(2, h - 2);
  EXPECT_EQ((std::vector<int>{corner[0], corner[1], corner[2]}), (std::vector<int>{0, 255, 0}));
}

}  // namespace
