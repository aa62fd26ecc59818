// The GLES2 renderer drawing frames only where they changed, over the frame
// before them in a kept target: every game screen while it animates ends as
// the same frame drawn whole.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/director.h"
#include "game_screens.h"
#include "platform/gles/egl_context.h"
#include "platform/gles/gles_renderer.h"
#include "platform/sdl/gles_decoders.h"

namespace {

using platform::RgbaImage;

// The largest channel difference between two images of one size (-1: sizes differ).
int largestDifference(const RgbaImage& a, const RgbaImage& b) {
  if (a.width != b.width || a.height != b.height || a.empty()) return -1;
  int largest = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i)
    largest = std::max(largest, std::abs(int(a.pixels[i]) - int(b.pixels[i])));
  return largest;
}

TEST(GlesPartialFrames, EveryScreenDrawnInPartsEndsAsTheWholeFrame) {
  std::string error;
  auto context = platform::EglContext::openHeadless(&error);
  ASSERT_NE(context, nullptr) << error;
  auto renderer = platform::GlesRenderer::create(&error);
  ASSERT_NE(renderer, nullptr) << error;
  platform::SdlGlesPictures pictures(*renderer);
  platform::SdlGlesText text(*renderer);
  size_t screensInParts = 0;
  for (const gles_cases::GameScreen& s : gles_cases::gameScreens()) {
    if (s.transition != engine::TransitionType::None) continue;  // transitions are drawn whole
    SCOPED_TRACE(s.label());
    gles_cases::stageGameScreen(s, pictures, text);
    engine::Director& d = engine::Director::get();
    auto kept = renderer->createTarget(s.width, s.height);
    auto whole = renderer->createTarget(s.width, s.height);
    ASSERT_TRUE(kept && whole);
    renderer->setFrameTarget(kept.get());
    const size_t before = renderer->stats().framesInParts;
    d.setNeedsRedraw();
    for (int frame = 0; frame < 90; ++frame) {
      d.tick(1.0 / 60.0);
      d.drawFrameIfNeeded(*renderer);
    }
    const RgbaImage parts = renderer->readPixels(kept.get());
    renderer->setFrameTarget(whole.get());
    d.drawFrame(*renderer);
    const RgbaImage all = renderer->readPixels(whole.get());
    renderer->setFrameTarget(nullptr);
    EXPECT_LE(largestDifference(parts, all), 1);
    screensInParts += renderer->stats().framesInParts > before;
    gles_cases::endGameScreens();
  }
  EXPECT_GE(screensInParts, 5u) << "screens of which some frames were drawn in parts";
}

}  // namespace
