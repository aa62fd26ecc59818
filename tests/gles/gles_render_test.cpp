// The renderer's pixel cases (render_cases.h) on Mesa's EGL/GLES2, headless:
// one test per case, sharing one context and renderer.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/gles/egl_context.h"
#include "platform/gles/gles_renderer.h"
#include "render_cases.h"

namespace {

class GlesContext : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    context_ = platform::EglContext::openHeadless(&error_).release();
    if (!context_) return;
    renderer_ = platform::GlesRenderer::create(&error_).release();
    if (renderer_) std::printf("GLES2 on %s (%s)\n", context_->rendererName().c_str(), context_->how().c_str());
  }
  static void TearDownTestSuite() {
    delete renderer_;
    delete context_;
    renderer_ = nullptr;
    context_ = nullptr;
  }

 protected:
  static inline platform::EglContext* context_ = nullptr;
  static inline platform::GlesRenderer* renderer_ = nullptr;
  static inline std::string error_;
};

class GlesRender : public GlesContext, public ::testing::WithParamInterface<std::string> {};

TEST_P(GlesRender, Case) {
  ASSERT_NE(renderer_, nullptr) << "no headless GLES2 context: " << error_;
  const gles_cases::CaseResult r = gles_cases::runCase(*renderer_, GetParam());
  EXPECT_TRUE(r.passed) << r.message;
}

INSTANTIATE_TEST_SUITE_P(Cases, GlesRender, ::testing::ValuesIn(gles_cases::caseNames()),
                         [](const ::testing::TestParamInfo<std::string>& param) { return param.param; });

// A page asking for a renamed case must not be told it passed.
TEST_F(GlesContext, AnUnknownCaseFails) {
  ASSERT_NE(renderer_, nullptr) << "no headless GLES2 context: " << error_;
  const gles_cases::CaseResult r = gles_cases::runCase(*renderer_, "NoSuchCase");
  EXPECT_FALSE(r.passed);
  EXPECT_FALSE(r.message.empty());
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
  renderer->setFrameTarget(nullptr);
}

}  // namespace
