// The redraw signal: a frame is presented only when the picture can have
// changed, whatever changed it; the game's clock is not touched.
#include "core_fixture.h"
#include "engine/actions.h"

namespace {

using namespace engine;
using core_test::CoreTest;

class Redraw : public CoreTest {
 protected:
  // One frame as the desktop loop runs it: tick, then present if needed.
  bool frame() {
    step();
    return director().drawFrameIfNeeded(renderer);
  }
  // How many of `n` frames were presented.
  int presented(int n) {
    int count = 0;
    for (int i = 0; i < n; ++i) count += frame() ? 1 : 0;
    return count;
  }
  Sprite* still(Scene* scene) {
    Sprite* s = scene->addChild(sprite("still.png", 40, 40));
    s->setPosition(100, 100);
    return s;
  }
  HeadlessRenderer renderer;
};

TEST_F(Redraw, StillSceneIsPresentedOnceAndClockRunsOn) {
  Scene* scene = runScene();
  still(scene);
  EXPECT_EQ(presented(1), 1);
  EXPECT_EQ(presented(120), 0);
  EXPECT_FALSE(director().needsRedraw());
  EXPECT_NEAR(director().getTime(), 121.0 / 60.0, 1e-9);
  EXPECT_EQ(renderer.framesPresented(), 1u);
}

TEST_F(Redraw, WhatChangesThePictureIsPresentedAndWhatDoesNotIsNot) {
  struct Case {
    const char* what;
    std::function<void(Scene*, Sprite*)> change;
    int frames, presents;
  } cases[] = {
      {"a move of 0.5 s, then still",
       [](Scene*, Sprite* s) {
         s->runAction(MoveBy::create(0.5, {30, 0}));
       },
       60, 30},
      {"a delay changes nothing", [](Scene*, Sprite* s) { s->runAction(DelayTime::create(0.5)); }, 60, 0},
      {"a schedule that changes nothing", [](Scene*, Sprite* s) { s->schedule([](float) {}, 0.1f, "idle"); }, 60, 0},
      {"a schedule that hides the sprite once",
       [](Scene*, Sprite* s) { s->scheduleOnce([s](float) { s->setVisible(false); }, 0.25f, "hide"); }, 60, 1},
      {"a two-frame animation at 0.3 s",
       [this](Scene*, Sprite* s) {
         services.textures.setSize("frame2.png", 40, 40);
         s->runAction(RepeatForever::create(Animate::create({"still.png", "frame2.png"}, 0.3)));
       },
       60, 3},
      {"a two-frame animation wholly off the screen",
       [this](Scene*, Sprite* s) {
         services.textures.setSize("frame2.png", 40, 40);
         s->setPosition(-500, 100);
         s->runAction(RepeatForever::create(Animate::create({"still.png", "frame2.png"}, 0.3)));
       },
       60, 1},
      {"a move of 0.5 s that leaves the screen after 0.25 s",
       [](Scene*, Sprite* s) {
         s->runAction(MoveBy::create(0.5, {-240, 0}));
       },
       60, 15},
      {"opacity set to what it is", [](Scene*, Sprite* s) { s->setOpacity(s->getOpacity()); }, 10, 0},
      // Nothing moves, nothing else changes: the new opacity alone must show.
      {"only the opacity changed", [](Scene*, Sprite* s) { s->setOpacity(150); }, 10, 1},
      {"a new sprite added", [this](Scene* scene, Sprite*) { scene->addChild(sprite("more.png", 8, 8)); }, 10, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Director::reset();
    services.install("assets-not-read");
    Scene* scene = runScene();
    Sprite* s = still(scene);
    presented(2);
    c.change(scene, s);
    EXPECT_EQ(presented(c.frames), c.presents);
  }
}

TEST_F(Redraw, TouchThatMovesSomethingIsPresented) {
  Scene* scene = runScene();
  Sprite* s = still(scene);
  s->addTouchListener(
      {[](const Touch&) { return true; }, [s](const Touch& t) { s->setPosition(t.location); }, nullptr, true});
  presented(2);
  director().touchBegan(0, {100, 100});
  EXPECT_EQ(presented(3), 0);  // claimed, nothing moved yet
  director().touchMoved(0, {150, 120});
  EXPECT_EQ(presented(3), 1);
}

TEST_F(Redraw, SceneChangesAndTransitionsArePresentedThroughTheirEnd) {
  Scene* first = runScene();
  still(first);
  presented(2);
  auto next = Scene::create();
  Sprite* other = next->addChild(sprite("other.png", 40, 40));
  other->setPosition(300, 300);
  director().replaceScene(std::move(next), TransitionType::Fade, 0.5);
  // Every frame of the transition is presented; it ends in the 30th, which
  // shows the new scene alone and is presented too.
  EXPECT_EQ(presented(29), 29);
  EXPECT_TRUE(director().isInTransition());
  EXPECT_EQ(presented(1), 1);
  EXPECT_FALSE(director().isInTransition());
  EXPECT_EQ(presented(30), 0);
}

TEST_F(Redraw, WindowExposeViewportAndForegroundAskForAFrame) {
  Scene* scene = runScene();
  still(scene);
  presented(2);
  director().setNeedsRedraw();
  EXPECT_EQ(presented(5), 1);

  director().setView(std::make_unique<HeadlessView>("resized", Size{800, 600}));
  EXPECT_EQ(presented(5), 1);

  director().stopAnimation();
  EXPECT_FALSE(director().needsRedraw());  // nothing is drawn in the background
  EXPECT_EQ(presented(5), 0);
  director().startAnimation();
  EXPECT_EQ(presented(5), 1);
}

TEST(PresentedPicture, APictureMadeWhereAReleasedOneLivedIsNotTakenForIt) {
  // The allocator tends to hand the freed block straight back; either way
  // the new picture must not pass for the old.
  auto first = std::make_shared<Texture>("a.png", 16, 16);
  DrawList list;
  list.add(texturedQuad(first.get(), AffineTransform::identity(), {16, 16}, 255));
  const Texture* where = first.get();
  PresentedPicture shown;
  shown.remember(list, {0, 0, 64, 64}, {64, 64});
  EXPECT_TRUE(shown.shows(list, {0, 0, 64, 64}, {64, 64}));
  first.reset();
  auto second = std::make_shared<Texture>("b.png", 16, 16);
  DrawList now;
  now.add(texturedQuad(second.get(), AffineTransform::identity(), {16, 16}, 255));
  EXPECT_FALSE(shown.shows(now, {0, 0, 64, 64}, {64, 64})) << (second.get() == where ? "same address" : "");
}

}  // namespace
