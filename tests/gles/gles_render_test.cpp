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
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// A page asking for a renamed case must not be told it passed.
TEST_F(GlesContext, AnUnknownCaseFails) {
  ASSERT_NE(renderer_, nullptr) << "no headless GLES2 context: " << error_;
  const gles_cases::CaseResult r = gles_cases::runCase(*renderer_, "NoSuchCase");
  EXPECT_FALSE(r.passed);
  EXPECT_FALSE(r.message.empty());
}

}  // namespace
