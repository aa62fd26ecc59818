// Schedules, node lifetime and deferred destruction.
#include <string>
#include <vector>

#include "core_fixture.h"
#include "engine/actions.h"
#include "engine/scheduler.h"

namespace {

using namespace engine;
using core_test::CoreTest;

// At 60 frames a second, 0.1 s is 6 frames, so 600 frames must give exactly 100 calls, from frame
// 6 to frame 600. The float 0.1f is a hair above 0.1, so a plain comparison would put the first
// call in frame 7, and rounding each gap up to whole frames would lose calls over the run.
TEST_F(CoreTest, IntervalScheduleFiresWithoutDrift) {
  auto scene = Scene::create();
  std::vector<uint64_t> frames;
  std::vector<float> gaps;
  // Set up before the scene starts: counts from the scene's start.
  scene->schedule(
      [&](float since) {
        frames.push_back(director().getFrames());
        gaps.push_back(since);
      },
      0.1f, "tick");
  director().runWithScene(std::move(scene));
  step(600);
  ASSERT_EQ(frames.size(), 100u);
  EXPECT_EQ(frames[0], 6u);
  EXPECT_EQ(frames[99], 600u);
  EXPECT_NEAR(director().getTime(), 10.0, 1e-9);
  for (float g : gaps) EXPECT_NEAR(g, 0.1, 1e-4);
}

TEST_F(CoreTest, ScheduleKindsAndKeys) {
  Scene* scene = runScene();
  int everyFrame = 0, once = 0, replaced = 0, replacement = 0, selfStopping = 0;
  float onceArg = 0, frameArg = 0;
  scene->scheduleUpdate(
      [&](float dt) {
        ++everyFrame;
        frameArg = dt;
      },
      "update");
  scene->scheduleOnce(
      [&](float t) {
        ++once;
        onceArg = t;
      },
      0.5f, "once");
  scene->schedule([&](float) { ++replaced; }, 0.1f, "same");
  scene->schedule([&](float) { ++replacement; }, 0.25f, "same");
  scene->schedule(
      [&](float) {
        ++selfStopping;
        // A callback may remove its own schedule while it is running. An interval of 0 would fire
        // in every frame, so a count of 1 shows that the removal took hold.
        scene->unschedule("stopper");
      },
      0.0f, "stopper");
  EXPECT_TRUE(scene->isScheduled("once"));
  step(60);
  EXPECT_EQ(everyFrame, 60);
  EXPECT_NEAR(frameArg, 1.0 / 60, 1e-6);
  EXPECT_EQ(once, 1);
  EXPECT_NEAR(onceArg, 0.5, 1e-4);
  EXPECT_FALSE(scene->isScheduled("once"));
  EXPECT_EQ(replaced, 0);
  EXPECT_EQ(replacement, 4);
  EXPECT_EQ(selfStopping, 1);
  scene->unscheduleAll();
  step(10);
  EXPECT_EQ(everyFrame, 60);
}

// Time spent in the background is neither caught up nor does it restart an interval. After 15
// frames the 0.5 s schedule is half way and the sprite is at 60 * 0.25 = 15. The 120 background
// frames add nothing to either, and 15 more frames give the first call and x 30.
TEST_F(CoreTest, NothingUpdatesInTheBackground) {
  Scene* scene = runScene();
  int calls = 0;
  scene->schedule([&](float) { ++calls; }, 0.5f, "half");
  Sprite* s = scene->addChild(sprite("s.png", 2, 2));
  s->runAction(MoveBy::create(1, {60, 0}));
  step(15);
  director().stopAnimation();
  step(120);
  EXPECT_EQ(calls, 0);
  EXPECT_NEAR(s->getPositionX(), 15, 1e-3);
  EXPECT_NEAR(director().getTime(), 135.0 / 60, 1e-9);  // the clock itself goes on
  HeadlessRenderer renderer;
  director().drawFrame(renderer);
  EXPECT_EQ(renderer.framesPresented(), 0u);
  director().startAnimation();
  step(15);
  EXPECT_EQ(calls, 1);
  EXPECT_NEAR(s->getPositionX(), 30, 1e-3);
  director().drawFrame(renderer);
  EXPECT_EQ(renderer.framesPresented(), 1u);
}

// Removal detaches a node at once but destroys it only at the end of the frame, so both callbacks
// can go on using their raw pointers after removeFromParent(). Both fire at 0.1 s, within the 6
// steps below.
TEST_F(CoreTest, NodeRemovingItselfFromItsOwnCallbacks) {
  Scene* scene = runScene();
  const size_t before = Node::liveCount();
  Sprite* viaSchedule = scene->addChild(sprite("a.png", 2, 2));
  Sprite* viaAction = scene->addChild(sprite("b.png", 2, 2));
  int laterCalls = 0;
  // Starts at -1 so that the 0 expected later can come only from the read after the removal.
  float seenAfterRemoval = -1;
  viaSchedule->scheduleOnce(
      [&](float) {
        viaSchedule->removeFromParent();
        // Still alive for the rest of this callback.
        seenAfterRemoval = viaSchedule->getPositionX();
      },
      0.1f, "bye");
  viaSchedule->schedule([&](float) { ++laterCalls; }, 0.0f, "later");
  viaAction->runAction(Sequence::create(DelayTime::create(0.1), CallFunc::create([&] {
                                          viaAction->removeFromParent();
                                          viaAction->setPosition(5, 5);
                                        }),
                                        MoveBy::create(1, {10, 0})));
  EXPECT_EQ(Node::liveCount(), before + 2);
  step(6);
  EXPECT_EQ(seenAfterRemoval, 0);
  EXPECT_EQ(Node::liveCount(), before);  // destroyed at the end of that frame
  EXPECT_TRUE(scene->getChildren().empty());
  // The count is read here and not fixed in advance, as it depends on whether "later" still ran in
  // the frame of the removal. What matters is that it no longer grows.
  const int callsAtRemoval = laterCalls;
  step(10);
  EXPECT_EQ(laterCalls, callsAtRemoval);
}

TEST_F(CoreTest, EndedSceneIsDestroyedWithItsActionsAndSchedules) {
  auto a = Scene::create();
  Scene* rawA = a.get();
  int callsA = 0;
  for (int i = 0; i < 20; ++i) {
    Node* parent = rawA->addChild(sprite("shared.png", 8, 8));
    Sprite* child = parent->addChild(sprite("only-in-a.png", 4, 4));
    child->runAction(RepeatForever::create(Spawn::create(RotateBy::create(1, 360), JumpBy::create(0.5, {}, 10, 1))));
    parent->schedule([&](float) { ++callsA; }, 0.0f, "count");
  }
  director().runWithScene(std::move(a));
  step(10);
  // 20 parents, each called once in each of 10 frames.
  EXPECT_EQ(callsA, 200);
  const size_t liveInA = Node::liveCount();
  EXPECT_GE(director().scheduledCount(), 40u);

  auto b = Scene::create();
  Scene* rawB = b.get();
  rawB->addChild(sprite("shared.png", 8, 8));
  director().replaceScene(std::move(b));
  // The replacement waits for the next frame, so scene A and both of its pictures are still held
  // here.
  EXPECT_EQ(director().textures().size(), 2u);
  step();
  EXPECT_EQ(director().getRunningScene(), rawB);
  // Scene A (1 + 40 nodes) is gone, scene B (2 nodes) lives.
  EXPECT_EQ(Node::liveCount(), liveInA - 41 + 2);
  EXPECT_EQ(director().scheduledCount(), 0u);
  EXPECT_EQ(callsA, 200);
  // The picture only scene A used is released, the shared one is kept.
  EXPECT_EQ(director().textures().size(), 1u);
  step(10);
  EXPECT_EQ(callsA, 200);
}

TEST_F(CoreTest, ResetDestroysEverySceneAndKeepsServices) {
  // Covers a scene that was handed to the director but never started: the reset has to destroy it
  // along with the running one.
  auto pending = Scene::create();
  Scene* running = runScene();
  running->addChild(sprite("x.png", 3, 3))->runAction(MoveBy::create(5, {1, 1}));
  director().replaceScene(std::move(pending));
  Director::reset();
  EXPECT_EQ(Node::liveCount(), 0u);
  EXPECT_EQ(director().getRunningScene(), nullptr);
  EXPECT_EQ(director().services().textures, &services.textures);
  EXPECT_EQ(director().getTime(), 0);
}

TEST_F(CoreTest, WorkAddedDuringAFrameStartsInTheNextOne) {
  Scene* scene = runScene();
  Sprite* first = scene->addChild(sprite("1.png", 2, 2));
  Sprite* second = scene->addChild(sprite("2.png", 2, 2));
  Sprite* late = nullptr;
  // `first`'s entry comes before `second`'s; whatever its callback adds,
  // to itself, to `second` or as a new node, waits for the next frame.
  second->runAction(MoveBy::create(10, {0, 0}));
  first->scheduleOnce(
      [&](float) {
        first->runAction(MoveBy::create(1, {60, 0}));
        second->runAction(MoveBy::create(1, {60, 0}));
        late = scene->addChild(sprite("3.png", 2, 2));
        late->runAction(MoveBy::create(1, {60, 0}));
      },
      0.0f, "spawn");
  step();
  EXPECT_EQ(first->getPositionX(), 0);
  EXPECT_EQ(second->getPositionX(), 0);
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(late->getPositionX(), 0);
  step();
  // One frame of a 60 unit move over 1 s is 60 / 60 = 1. A value of 2 would mean the action had
  // already run in the frame that added it.
  EXPECT_NEAR(first->getPositionX(), 1, 1e-4);
  EXPECT_NEAR(second->getPositionX(), 1, 1e-4);
  EXPECT_NEAR(late->getPositionX(), 1, 1e-4);
}

}  // namespace
