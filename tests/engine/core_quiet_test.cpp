// How long the game can be left asleep: Director::quietFor names the
// earliest frame that can change anything, and nothing changes before it.
#include <cmath>
#include <functional>
#include <limits>

#include "core_fixture.h"
#include "engine/actions.h"

namespace {

using namespace engine;
using core_test::CoreTest;
using core_test::kFrame;

// Runs a scene frame by frame and compares what director().quietFor() promises with what then
// happens. The first test checks the promised seconds for one source of change at a time, the next
// two follow the promise through redraws, scene changes and a voice, and the last skips ahead by
// it and checks that the frames in between really change nothing. A frame must have been presented
// before a promise means anything, since an owed frame makes the answer 0. Infinity stands for no
// change ever being due.
constexpr double kNever = std::numeric_limits<double>::infinity();

class Quiet : public CoreTest {
 public:
  // For the cases' set-up functions.
  using CoreTest::services;
  using CoreTest::SetUp;
  using CoreTest::sprite;

  // One frame as the desktop loop runs it: tick, then present if needed.
  bool frame() {
    step();
    return director().drawFrameIfNeeded(renderer);
  }
  // The scene takes the sprite over, so the returned pointer is good only while the scene keeps
  // it.
  Sprite* add(Scene* scene, const std::string& name = "a.png") {
    Sprite* s = scene->addChild(sprite(name, 40, 40));
    s->setPosition(100, 100);
    return s;
  }
  HeadlessRenderer renderer;
  std::unique_ptr<Sprite> loose;  // a node in no scene
};

// Each case sets a scene up; after one frame presented, quietFor is
// `expected` seconds (within a microsecond).
struct QuietCase {
  const char* what;
  std::function<void(Quiet&, Scene*)> setUp;
  double expected;
};

// Expected values are counted from after the first frame, which has already used up one kFrame of
// every delay: a 0.5 s delay has 0.5 - kFrame left. A change that happens on each frame gives 0.
TEST_F(Quiet, EachKindOfChangeSaysWhenItIsDue) {
  const QuietCase cases[] = {
      {"a still sprite", [](Quiet& t, Scene* s) { t.add(s); }, kNever},
      {"a call after a delay",
       [](Quiet& t, Scene* s) {
         t.add(s)->runAction(Sequence::create(DelayTime::create(0.5), CallFunc::create([] {})));
       },
       0.5 - kFrame},
      {"a move",
       [](Quiet& t, Scene* s) {
         t.add(s)->runAction(MoveBy::create(1.0, {10, 0}));
       },
       0},
      {"the longest of a spawn's delays",
       [](Quiet& t, Scene* s) { t.add(s)->runAction(Spawn::create(DelayTime::create(1.0), DelayTime::create(0.4))); },
       0.4 - kFrame},
      {"a wheel turned every 0.3 s, for ever",
       [](Quiet& t, Scene* s) {
         t.add(s)->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.3), CallFunc::create([] {}))));
       },
       0.3 - kFrame},
      {"frames of 0.2 s",
       [](Quiet& t, Scene* s) {
         t.services.textures.setSize("b.png", 40, 40);
         t.add(s)->runAction(RepeatForever::create(Animate::create({"a.png", "b.png"}, 0.2)));
       },
       0.2 - kFrame},
      {"a schedule every 0.25 s", [](Quiet& t, Scene* s) { t.add(s)->schedule([](float) {}, 0.25f, "tick"); },
       0.25 - kFrame},
      {"a schedule once in 2 s", [](Quiet& t, Scene* s) { t.add(s)->scheduleOnce([](float) {}, 2.0f, "once"); },
       2.0 - kFrame},
      {"a schedule every frame", [](Quiet& t, Scene* s) { t.add(s)->scheduleUpdate([](float) {}, "update"); }, 0},
      {"a schedule every frame that says how long it waits",
       [](Quiet& t, Scene* s) { t.add(s)->scheduleUpdate([](float) {}, "idle", [] { return 1.5; }); }, 1.5},
      {"a node not in the scene",
       [](Quiet& t, Scene*) {
         // The fixture holds this node so that it outlives the set-up function. The same kind of
         // move on a node in the scene gives 0, so infinity here shows that only the running scene
         // counts.
         t.loose = t.sprite("a.png", 4, 4);
         t.loose->runAction(MoveBy::create(1.0, {1, 1}));
       },
       kNever},
      {"the earliest of several",
       [](Quiet& t, Scene* s) {
         t.add(s)->scheduleOnce([](float) {}, 2.0f, "late");
         t.add(s)->runAction(Sequence::create(DelayTime::create(0.7), Hide::create()));
       },
       0.7 - kFrame},
  };
  for (const QuietCase& c : cases) {
    SCOPED_TRACE(c.what);
    loose.reset();
    // gtest calls SetUp once per test, not per case, so it is repeated here by hand.
    SetUp();
    Scene* scene = runScene();
    c.setUp(*this, scene);
    ASSERT_TRUE(frame());
    const double quiet = director().quietFor();
    // Infinity needs its own check: infinity minus infinity is NaN, which EXPECT_NEAR accepts
    // within no tolerance.
    if (std::isinf(c.expected)) {
      EXPECT_TRUE(std::isinf(quiet)) << quiet;
    } else {
      EXPECT_NEAR(quiet, c.expected, 1e-6);
    }
  }
}

TEST_F(Quiet, NothingMayWaitWhileAFrameIsOwedOrAScenePendsOrTransitions) {
  Scene* scene = runScene();
  add(scene);
  EXPECT_EQ(director().quietFor(), 0) << "nothing presented yet";
  ASSERT_TRUE(frame());
  EXPECT_TRUE(std::isinf(director().quietFor()));
  director().setNeedsRedraw();
  EXPECT_EQ(director().quietFor(), 0) << "a redraw asked";
  ASSERT_TRUE(frame());
  director().replaceScene(Scene::create(), TransitionType::Fade, 1.0);
  EXPECT_EQ(director().quietFor(), 0) << "a scene waiting to start";
  // This frame takes up the pending scene; the 1 s fade is then still running at the next check.
  frame();
  EXPECT_EQ(director().quietFor(), 0) << "a transition";
}

TEST_F(Quiet, AVoiceFadesTheMusicThenWaitsForItsEnd) {
  Scene* scene = runScene();
  add(scene);
  ASSERT_TRUE(frame());
  director().audio().playVoice("voice.mp3");  // 2 s when the backend cannot tell
  EXPECT_EQ(director().quietFor(), 0) << "the music fading down";
  for (int i = 0; i < 30; ++i) frame();  // the 0.3 s fade
  // The 30 frames took 0.5 s, longer than the fade, so only the rest of the voice's 2 s is left to
  // wait for.
  EXPECT_NEAR(director().quietFor(), 2.0 - 0.5, 1e-6) << "the voice speaking";
  // These 90 frames bring the total to 120, or 2 s, where the voice ends.
  for (int i = 0; i < 90; ++i) frame();
  EXPECT_EQ(director().quietFor(), 0) << "the music fading back up";
  for (int i = 0; i < 60; ++i) frame();
  EXPECT_TRUE(std::isinf(director().quietFor()));
}

// What a loop sleeping through the quiet frames relies on: within them no
// frame needs presenting and nothing is recorded, and a change comes in
// the first frame after them.
TEST_F(Quiet, NothingChangesWithinTheQuietFrames) {
  services.textures.setSize("b.png", 40, 40);
  Scene* scene = runScene();
  Sprite* wheel = add(scene);
  // The second b.png makes a step that leaves the picture as it was, so a due frame need not be a
  // presented one.
  wheel->runAction(RepeatForever::create(Animate::create({"a.png", "b.png", "b.png"}, 0.3)));
  Sprite* blink = add(scene);
  blink->setPosition(300, 300);
  blink->runAction(RepeatForever::create(
      Sequence::create(DelayTime::create(0.45), Hide::create(), DelayTime::create(0.1), Show::create())));
  Sprite* hop = add(scene);
  hop->schedule([hop](float) { hop->setPosition(hop->getPosition() + Vec2{1, 0}); }, 0.7f, "hop");

  int quietFrames = 0, presented = frame() ? 1 : 0;
  for (int n = 1; n < 900;) {
    const double quiet = director().quietFor();
    // Turns seconds into the number of the first frame that may differ: 0.3 - kFrame is 17 frames,
    // so 16 are checked as quiet. The 1e-6 keeps a rounding error from making that 18, a quiet of
    // 0 still advances one frame, and an endless quiet is sampled 60 frames at a time.
    const int sleep = std::isinf(quiet) ? 60 : std::max(1, int(std::ceil(quiet / kFrame - 1e-6)));
    // Frames 1 .. sleep - 1 from now change nothing; frame `sleep` may.
    const size_t events = director().events().all().size();
    for (int i = 1; i < sleep; ++i, ++n, ++quietFrames)
      ASSERT_FALSE(frame()) << "a change at frame " << n + 1 << ", within a quiet of " << quiet << " s";
    EXPECT_EQ(director().events().all().size(), events);
    // The due frame is counted if presented but not required to be, as quietFor may name a frame
    // that turns out to change nothing.
    presented += frame() ? 1 : 0;
    ++n;
  }
  // Both bounds guard against an empty pass: a quietFor stuck at 0 would never enter the inner
  // loop, and a scene that stopped changing would satisfy it trivially.
  EXPECT_GT(quietFrames, 600) << "most frames of this scene are quiet";
  EXPECT_GT(presented, 60) << "and its changes are still presented";
}

}  // namespace
