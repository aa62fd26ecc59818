// The bands beside the play area of a window whose shape is not the game's:
// the background enlarged under a pale veil, the play area unchanged, and
// nothing else of the scene (a button) carried into the bands.
#include "app/desktop/scene_bands.h"
#include "engine/layer.h"
#include "engine/sprite.h"
#include "offscreen_fixture.h"

namespace {

using namespace engine;
using plumtoddle_test::Rgba;

class SceneBandsTest : public plumtoddle_test::OffscreenTest {
 protected:
  // Draws the frame through the bands into a target of the window's size.
  void drawWithBands() {
    const Size f = Director::get().getFrameSize();
    auto target = renderer_->createTarget(int(f.width), int(f.height));
    ASSERT_NE(target, nullptr);
    renderer_->setFrameTarget(target.get());
    app::SceneBands bands(*renderer_, [f] { return f; });
    Director::get().drawFrame(bands);
    readBack(target.get());
    renderer_->setFrameTarget(nullptr);
  }
};

TEST_F(SceneBandsTest, BandsShowTheVeiledBackgroundAndThePlayAreaIsUnchanged) {
  // 300 x 100 window, 100 x 100 design: bands of 100 pixels either side.
  useFrame(300, 100, {100, 100}, FitPolicy::ShowAll);
  makeSolid("bg.png", {200, 0, 0, 255}, 100);
  makeSolid("button.png", {0, 0, 255, 255}, 10);
  auto scene = Scene::create();
  scene->addChild(Sprite::create("bg.png"))->setPosition(50, 50);
  scene->addChild(Sprite::create("button.png"))->setPosition(5, 50);  // at the play area's left edge
  Director::get().runWithScene(std::move(scene));
  drawWithBands();

  const uint8_t a = app::SceneBands::kVeilAlpha;
  const int veiled = int(std::lround(200 + (255 - 200) * a / 255.0)), veiledOther = int(std::lround(255 * a / 255.0));
  for (float x : {5.0f, 50.0f, 95.0f, 205.0f, 250.0f, 295.0f}) {
    SCOPED_TRACE(x);
    const Rgba band = at(x, 50);
    EXPECT_NEAR(band.r, veiled, 3);
    EXPECT_NEAR(band.g, veiledOther, 3);
    EXPECT_NEAR(band.b, veiledOther, 3);
  }
  // Inside the play area: exactly as drawn without bands.
  EXPECT_TRUE(plumtoddle_test::near(at(150, 20), {200, 0, 0, 255}));
  EXPECT_TRUE(plumtoddle_test::near(at(105, 50), {0, 0, 255, 255}));
}

TEST_F(SceneBandsTest, AWindowOfTheGamesShapeHasNoBandsAndASceneWithoutBackgroundGetsWhiteOnes) {
  useFrame(200, 200, {100, 100}, FitPolicy::ShowAll);
  makeSolid("bg.png", {0, 150, 0, 255}, 100);
  auto scene = Scene::create();
  scene->addChild(Sprite::create("bg.png"))->setPosition(50, 50);
  Director::get().runWithScene(std::move(scene));
  drawWithBands();
  EXPECT_TRUE(plumtoddle_test::near(at(2, 2), {0, 150, 0, 255}));

  Director::reset();
  useFrame(300, 100, {100, 100}, FitPolicy::ShowAll);
  Director::get().runWithScene(Scene::create());
  drawWithBands();
  EXPECT_TRUE(plumtoddle_test::near(at(20, 50), {255, 255, 255, 255}));
  EXPECT_TRUE(plumtoddle_test::near(at(150, 50), {0, 0, 0, 255}));
}

}  // namespace
