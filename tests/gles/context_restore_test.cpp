// A lost context given back: the renderer forgets every GL name of the old
// context (as a lost WebGL context does), the old EGL context is destroyed
// (so the new one hands out the same numbers again: a name kept by mistake
// would draw some other picture), a new one is made current, and the game's
// screens must then draw exactly the pixels they drew before, through the
// same texture and target objects.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/director.h"
#include "game_screens.h"
#include "platform/gles/egl_context.h"
#include "platform/sdl/gles_decoders.h"

namespace {

using platform::RgbaImage;

const gles_cases::GameScreen& screenLabelled(const std::string& label) {
  for (const gles_cases::GameScreen& s : gles_cases::gameScreens())
    if (s.label() == label) return s;
  ADD_FAILURE() << "no game screen " << label;
  return gles_cases::gameScreens().front();
}

// Pixels whose colour differs at all.
size_t differingPixels(const RgbaImage& a, const RgbaImage& b) {
  if (a.width != b.width || a.height != b.height) return size_t(-1);
  size_t n = 0;
  for (size_t i = 0; i < a.pixels.size(); i += 4)
    n += a.pixels[i] != b.pixels[i] || a.pixels[i + 1] != b.pixels[i + 1] || a.pixels[i + 2] != b.pixels[i + 2];
  return n;
}

// Bytes of pixels that the renderer's pictures hold on the GPU: what the
// textures would keep in memory to upload themselves again.
size_t uploadedBytes(const platform::GlesRenderer& renderer) {
  size_t bytes = 0;
  for (platform::GlesContextObject* o : renderer.life()->objects)
    if (auto* t = dynamic_cast<const platform::GlesTexture*>(o); t && t->isDecoded())
      bytes += size_t(t->texelWidth()) * size_t(t->texelHeight()) * 4;
  return bytes;
}

class ContextRestore : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    context_ = platform::EglContext::openHeadless(&error);
    ASSERT_TRUE(context_) << "no headless GLES2 context: " << error;
    renderer_ = platform::GlesRenderer::create(&error);
    ASSERT_TRUE(renderer_) << error;
    pictures_ = std::make_unique<platform::SdlGlesPictures>(*renderer_);
    text_ = std::make_unique<platform::SdlGlesText>(*renderer_);
  }
  void TearDown() override {
    gles_cases::endGameScreens();
    text_.reset();
    pictures_.reset();
    renderer_.reset();
    context_.reset();
  }

  // The context goes away with every object on it; the renderer is told.
  void loseContext() {
    renderer_->contextLost();
    context_.reset();
  }
  void restoreContext() {
    std::string error;
    context_ = platform::EglContext::openHeadless(&error);
    ASSERT_TRUE(context_) << error;
    ASSERT_TRUE(renderer_->contextRestored(&error)) << error;
  }

  RgbaImage draw(engine::RenderTarget* target) {
    renderer_->setFrameTarget(target);
    engine::Director::get().drawFrame(*renderer_);
    RgbaImage image = renderer_->readPixels(target);
    renderer_->setFrameTarget(nullptr);
    return image;
  }

  std::unique_ptr<platform::EglContext> context_;
  std::unique_ptr<platform::GlesRenderer> renderer_;
  std::unique_ptr<platform::SdlGlesPictures> pictures_;
  std::unique_ptr<platform::SdlGlesText> text_;
};

// The title, a game, and the sweep between two screens (the director's two
// offscreen targets made again), each lost and given back after it was drawn.
TEST_F(ContextRestore, ScreensDrawTheSamePixelsOnTheNewContext) {
  auto target = renderer_->createTarget(1024, 768);  // kept through the loss: made again
  ASSERT_TRUE(target);
  size_t mostBytes = 0;
  for (const std::string label : {"Main_Screen", "Count_toys", "Level_Screen_transition", "Board_view"}) {
    SCOPED_TRACE(label);
    gles_cases::stageGameScreen(screenLabelled(label), *pictures_, *text_);
    const RgbaImage before = draw(target.get());
    ASSERT_FALSE(before.empty());
    mostBytes = std::max(mostBytes, uploadedBytes(*renderer_));
    const size_t objects = renderer_->life()->objects.size();

    loseContext();
    // Lost: nothing is drawn, nothing is made, no GL is called (the same
    // moment of the game is drawn again after).
    EXPECT_TRUE(draw(target.get()).empty());
    EXPECT_EQ(renderer_->createTarget(64, 64), nullptr);
    restoreContext();

    EXPECT_EQ(renderer_->life()->objects.size(), objects);  // the same objects, not new ones
    const RgbaImage after = draw(target.get());
    EXPECT_EQ(differingPixels(before, after), 0u);
  }
  std::printf("pictures on the GPU, at most on one screen: %.1f MB\n", double(mostBytes) / (1024.0 * 1024.0));
}

// Pictures and text made while the context is gone (a scene opened and
// played meanwhile) are drawn once it is back, the same as when made with it.
TEST_F(ContextRestore, PicturesMadeWhileLostAreDrawnWhenItIsBack) {
  const gles_cases::GameScreen& screen = screenLabelled("Train_view");
  gles_cases::stageGameScreen(screen, *pictures_, *text_);
  auto target = renderer_->createTarget(1024, 768);
  const RgbaImage reference = draw(target.get());
  ASSERT_FALSE(reference.empty());

  loseContext();
  engine::Director::get().textures().clear();  // every picture is made anew while lost
  gles_cases::stageGameScreen(screen, *pictures_, *text_);
  EXPECT_TRUE(draw(target.get()).empty());
  restoreContext();
  EXPECT_EQ(differingPixels(reference, draw(target.get())), 0u);
}

}  // namespace
