// Actions: end values, mid values, stacking, timing to the frame, carry-over.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core_fixture.h"
#include "engine/actions.h"

namespace {

using namespace engine;
using core_test::CoreTest;

// Runs engine actions on one small sprite in a running scene, steps the director in frames of 1/60
// s and compares the node's position, angle, scale, visibility or picture with values worked out
// by hand. The set-up leaves the scene started with no frame run, so frame counts begin at 0 in
// each fixture test. Table tests share the one node and put back whatever an earlier case changed.
// The delay test stands outside the fixture because it has to add its action before or after the
// scene starts.
class ActionTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // The base set-up has to come first: it resets the director that receives this scene and
    // installs the services that give the sprite its size.
    scene = runScene();
    node = scene->addChild(sprite("node.png", 10, 10));
    // Off the origin, so that a displacement and a target cannot be mixed up: moving by (100, -50)
    // ends at (110, -40), moving to (300, 200) ends right there.
    node->setPosition(10, 10);
  }
  Scene* scene = nullptr;
  Sprite* node = nullptr;
};

// One row of the end value table. `pos` is the absolute end position, with the start at (10, 10)
// already added; `make` is a factory because the node takes over the action it runs.
struct EndCase {
  const char* name;
  std::function<ActionPtr()> make;
  std::function<void(Node*)> before;  // set-up of the node before the action
  Vec2 pos;
  float rotation, sx, sy;
  bool visible;
};

// Each case runs 90 frames, 1.5 s, while the longest action takes 1 s, so a value that drifted on
// after the end would show as well.
TEST_F(ActionTest, EndValues) {
  auto none = [](Node*) {};
  const EndCase cases[] = {
      {"move by",
       [] {
         return MoveBy::create(1, {100, -50});
       },
       none,
       {110, -40},
       0,
       1,
       1,
       true},
      {"move to",
       [] {
         return MoveTo::create(0.5, {300, 200});
       },
       none,
       {300, 200},
       0,
       1,
       1,
       true},
      {"jump by lands exactly",
       [] {
         // The hop height of 50 must leave no trace at the end: y is 10 + 5 = 15.
         return JumpBy::create(1, {120, 5}, 50, 3);
       },
       none,
       {130, 15},
       0,
       1,
       1,
       true},
      {"rotate by past a turn",
       [] { return RotateBy::create(1, 450); },
       [](Node* n) { n->setRotation(10); },
       {10, 10},
       460,
       1,
       1,
       true},
      {"rotate to ends on the asked angle",
       [] { return RotateTo::create(1, 10); },
       [](Node* n) { n->setRotation(350); },
       {10, 10},
       10,
       1,
       1,
       true},
      {"scale to uniform", [] { return ScaleTo::create(1, 2); }, none, {10, 10}, 0, 2, 2, true},
      {"scale to x/y", [] { return ScaleTo::create(0.3, 2, 0.5f); }, none, {10, 10}, 0, 2, 0.5f, true},
      {"hide", [] { return Hide::create(); }, none, {10, 10}, 0, 1, 1, false},
      {"show", [] { return Show::create(); }, [](Node* n) { n->setVisible(false); }, {10, 10}, 0, 1, 1, true},
      {"back-out ends exactly",
       [] {
         // The curve runs past its target on the way, so x is 10 + 100 = 110 only if the last
         // update uses a progress of exactly 1.
         return EaseBackOut::create(MoveBy::create(1, {100, 0}));
       },
       none,
       {110, 10},
       0,
       1,
       1,
       true},
      {"repeat 4 moves",
       [] {
         return Repeat::create(MoveBy::create(0.25, {10, 0}), 4);
       },
       none,
       {50, 10},
       0,
       1,
       1,
       true},
      {"empty sequence", [] { return Sequence::create(std::vector<ActionPtr>{}); }, none, {10, 10}, 0, 1, 1, true},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    node->setPosition(10, 10);
    node->setRotation(0);
    node->setScale(1);
    node->setVisible(true);
    // Runs after the common reset, which would undo it, and before the action, which takes its
    // start value from the node.
    c.before(node);
    node->runAction(c.make());
    step(90);
    EXPECT_NEAR(node->getPositionX(), c.pos.x, 1e-3);
    EXPECT_NEAR(node->getPositionY(), c.pos.y, 1e-3);
    // Angles are compared as they stand, not reduced to one turn: 10 turned by 450 reads 460, not
    // 100.
    EXPECT_NEAR(node->getRotation(), c.rotation, 1e-3);
    EXPECT_NEAR(node->getScaleX(), c.sx, 1e-5);
    EXPECT_NEAR(node->getScaleY(), c.sy, 1e-5);
    EXPECT_EQ(node->isVisible(), c.visible);
    // A finished action has to leave the node, and so do the instant ones and the empty sequence.
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
  }
}

struct JumpCase {
  Vec2 delta;
  float height;
  int jumps;
  int frame;  // of 60 in 1 s
  Vec2 displacement;
};

// With t the progress and f the fraction of t * jumps, the height is dy * t + h * 4f(1 - f). For
// dy 60, h 10 and one jump, frame 30 gives 30 + 10 = 40. With no jumps f stays 0 and only the
// straight move is left.
TEST_F(ActionTest, JumpByFollowsItsHopFormula) {
  const JumpCase cases[] = {
      {{120, 0}, 50, 1, 30, {60, 50}},    // top of the only hop
      {{120, 0}, 50, 2, 15, {30, 50}},    // top of the first of two
      {{120, 0}, 50, 2, 30, {60, 0}},     // between two hops: on the ground
      {{120, 0}, 50, 3, 10, {20, 50}},    // top of the first of three
      {{0, 60}, 10, 1, 30, {0, 40}},      // rises with dy while hopping
      {{90, 0}, 40, 1, 15, {22.5f, 30}},  // f = 0.25: 4 * 0.25 * 0.75 = 0.75 of h
      {{-60, 0}, 20, 0, 30, {-30, 0}},    // no jumps: a straight move
  };
  for (const JumpCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "jumps " << c.jumps << " frame " << c.frame);
    // The case before was left part way; its move would add itself to this one.
    node->stopAllActions();
    node->setPosition(10, 10);
    node->runAction(JumpBy::create(1, c.delta, c.height, c.jumps));
    step(c.frame);
    EXPECT_NEAR(node->getPositionX() - 10, c.displacement.x, 1e-3);
    EXPECT_NEAR(node->getPositionY() - 10, c.displacement.y, 1e-3);
  }
}

TEST_F(ActionTest, BackOutOvershootsThenSettles) {
  EXPECT_NEAR(EaseBackOut::ease(0), 0, 1e-12);
  EXPECT_DOUBLE_EQ(EaseBackOut::ease(1), 1);
  EXPECT_NEAR(EaseBackOut::ease(0.5), 1.0876975, 1e-6);
  node->runAction(EaseBackOut::create(MoveBy::create(1, {100, 0})));
  step(30);
  EXPECT_NEAR(node->getPositionX(), 10 + 108.76975, 1e-3);
  // The midpoint reads only 118.77, under the 119 asked for below, so the peak has to come in the
  // later frames.
  double peak = 0;
  for (int i = 30; i < 60; ++i) {
    step();
    peak = std::max(peak, double(node->getPositionX()));
  }
  EXPECT_GT(peak, 110 + 9);  // about 10 % past the end
  EXPECT_NEAR(node->getPositionX(), 110, 1e-3);
}

struct RotateToCase {
  float start, end, half;
};

// From 350 to 10 the plain difference is -340; a full turn added makes it 20, so half way reads
// 360. The end must then read the asked 10, not 370.
TEST_F(ActionTest, RotateToTakesTheShorterWay) {
  const RotateToCase cases[] = {
      {350, 10, 360},  // across 0 upwards
      {10, 350, 0},    // across 0 downwards
      {0, 270, -45},   // a quarter back, not three forward
      {720, 30, 735},  // from several turns
      {90, 100, 95},
  };
  for (const RotateToCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " -> " << c.end);
    node->setRotation(c.start);
    node->runAction(RotateTo::create(1, c.end));
    step(30);
    EXPECT_NEAR(node->getRotation(), c.half, 1e-3);
    step(30);
    EXPECT_FLOAT_EQ(node->getRotation(), c.end);
  }
}

// This holds only if a move adds its share of each frame to the current position; one that wrote
// start plus progress would wipe out the other.
TEST_F(ActionTest, OverlappingMovesAddUp) {
  node->runAction(MoveBy::create(1, {0, -100}));
  step(30);
  node->runAction(MoveBy::create(1, {0, 100}));
  step(30);
  // First move done (-100), second half way (+50).
  EXPECT_NEAR(node->getPositionY(), 10 - 100 + 50, 1e-3);
  step(30);
  EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
  EXPECT_NEAR(node->getPositionY(), 10, 1e-3);
}

// The move to (100, 10) becomes a displacement of (90, 0) when it starts. Aiming again at the
// target on later frames would swallow the 1000 added half way.
TEST_F(ActionTest, MovesKeepOtherChangesAndMoveToFixesItsDisplacementAtStart) {
  node->runAction(MoveTo::create(1, {100, 10}));
  node->runAction(JumpBy::create(1, {0, 50}, 20, 2));
  step(30);
  node->setPosition(node->getPosition() + Vec2(0, 1000));  // someone else's move
  step(30);
  EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
  EXPECT_NEAR(node->getPositionY(), 10 + 50 + 1000, 1e-3);
}

TEST_F(ActionTest, LastRotationOrScaleToRunWins) {
  node->runAction(RotateBy::create(1, 90));
  node->runAction(RotateTo::create(1, 20));
  node->runAction(ScaleTo::create(1, 3));
  node->runAction(ScaleTo::create(1, 0.5f));
  step(30);
  // Each starts from the value at its start: the later ones start after the
  // earlier ones' first step (1.5 degrees, scale 1 + 2/60).
  EXPECT_NEAR(node->getRotation(), 1.5 + (20 - 1.5) * 0.5, 1e-3);
  // Comes to about 0.767: half of the way from 1.0333 to 0.5.
  EXPECT_NEAR(node->getScale(), (1 + 2.0 / 60) + (0.5 - (1 + 2.0 / 60)) * 0.5, 1e-5);
  step(30);
  EXPECT_FLOAT_EQ(node->getRotation(), 20);
  EXPECT_FLOAT_EQ(node->getScale(), 0.5f);
}

// A delay ends on the frame that completes it, counted from the frame it was added after: 1 s
// added after frame 7 ends on 67. A delay of 0 still waits for the next tick, so added after frame
// 3 it ends on 4.
TEST(ActionDelayTest, DelayCompletesOnItsFrame) {
  struct Case {
    double delay;
    int setUpAfterFrames;  // 0: before the scene starts
    uint64_t frame;
  };
  const Case cases[] = {{1.0, 0, 60}, {0.5, 0, 30}, {0.1, 0, 6}, {2.0, 0, 120}, {1.0, 7, 67}, {0.0, 3, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.delay << " s after frame " << c.setUpAfterFrames);
    Director::reset();
    HeadlessServices services;
    services.install("none");
    auto scene = Scene::create();
    Scene* raw = scene.get();
    // 0 means not called yet and keeps the loop below ticking; the limit of 1000 frames ends it if
    // the call never comes.
    uint64_t doneAt = 0;
    auto arm = [&] {
      raw->runAction(Sequence::create(DelayTime::create(c.delay),
                                      CallFunc::create([&] { doneAt = Director::get().getFrames(); })));
    };
    if (c.setUpAfterFrames == 0) arm();
    Director::get().runWithScene(std::move(scene));
    for (int i = 0; i < c.setUpAfterFrames; ++i) Director::get().tick(core_test::kFrame);
    if (c.setUpAfterFrames > 0) arm();
    while (!doneAt && Director::get().getFrames() < 1000) Director::get().tick(core_test::kFrame);
    EXPECT_EQ(doneAt, c.frame);
    Director::reset();
  }
}

TEST_F(ActionTest, SequenceCarriesLeftOverTimeIntoTheNextStep) {
  // The first move ends 1/120 s into frame 2; the rest of that frame moves
  // the second one.
  node->runAction(Sequence::create(MoveBy::create(0.025, {10, 0}), MoveBy::create(1, {60, 0})));
  step(2);
  // Frame 2 ends at 0.0333 s, 0.00833 s after the first move; at 60 a second that is 0.5 more, so
  // x is 20.5.
  EXPECT_NEAR(node->getPositionX(), 10 + 10 + 60 * (2.0 / 60 - 0.025), 1e-3);
  // Instant steps in between take no time.
  node->stopAllActions();
  node->setPosition(0, 0);
  node->runAction(
      Sequence::create(MoveBy::create(0.025, {10, 0}), Hide::create(), Show::create(), MoveBy::create(1, {60, 0})));
  step(2);
  EXPECT_NEAR(node->getPositionX(), 10 + 60 * (2.0 / 60 - 0.025), 1e-3);
}

// Progress comes from frames counted as the director counts them: half of a
// one-second action after 30 frames of 1/60 s is 0.5 exactly, so a fade of
// 0 to 255 reads 128 there (adding up 1/60 s gives 0.49999999999999994 and
// 127); the director's transitions keep their time the same way.
TEST_F(ActionTest, ProgressIsExactAtTheMidpointOfItsFrames) {
  // Records the progress passed to each update, so the exact numbers can be checked and not just
  // their effect on a node.
  struct Progress : IntervalAction {
    Progress() : IntervalAction(1.0) {}
    void update(double t) override { seen.push_back(t); }
    std::vector<double> seen;
  };
  auto owned = std::make_unique<Progress>();
  // Ownership goes to the node; the pointer is read only while the action is half done and still
  // held there.
  Progress* progress = owned.get();
  node->runAction(std::move(owned));
  step(30);
  ASSERT_EQ(progress->seen.size(), 30u);
  EXPECT_EQ(progress->seen.back(), 0.5);
  EXPECT_EQ(std::lround(255 * progress->seen.back()), 128);
  // The two clocks agree because the action was added before the first frame.
  EXPECT_EQ(progress->getElapsed(), director().getTime());

  director().replaceScene(core_test::namedScene("B"), TransitionType::Fade, 1.0);
  step(30);  // the first frame applies the replacement and runs it
  EXPECT_EQ(director().getTransitionProgress(), 0.5);
}

// A round of 0.1 s is 6 frames, so call 100 is due on frame 600 exactly; time lost at each restart
// would push it later.
TEST_F(ActionTest, RepeatForeverRestartsWithoutDrift) {
  int calls = 0;
  uint64_t hundredth = 0;
  node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1), CallFunc::create([&] {
                                                           if (++calls == 100) hundredth = director().getFrames();
                                                         }))));
  step(600);
  EXPECT_EQ(calls, 100);
  EXPECT_EQ(hundredth, 600u);
  // A repeated jump with a frame-unaligned period still lands on the line.
  node->stopAllActions();
  node->setPosition(0, 0);
  node->runAction(RepeatForever::create(JumpBy::create(0.7, {7, 0}, 30, 1)));
  step(420);  // 7 s: exactly 10 rounds
  // Ten rounds of 7 make 70, and a round ends on the ground.
  EXPECT_NEAR(node->getPositionX(), 70, 1e-2);
  EXPECT_NEAR(node->getPositionY(), 0, 1e-2);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1);
}

// At frame 30 the move is complete (10 + 50), the turn is at 45 of 90 and the node is already
// hidden. The call after the spawn must wait for the turn, the longest, and come on frame 60.
TEST_F(ActionTest, SpawnEndsWithItsLongestAction) {
  uint64_t doneAt = 0;
  node->runAction(Sequence::create(Spawn::create(MoveBy::create(0.5, {50, 0}), RotateBy::create(1, 90), Hide::create()),
                                   CallFunc::create([&] { doneAt = director().getFrames(); })));
  step(30);
  EXPECT_NEAR(node->getPositionX(), 60, 1e-3);
  EXPECT_NEAR(node->getRotation(), 45, 1e-3);
  EXPECT_FALSE(node->isVisible());
  step(40);
  EXPECT_EQ(doneAt, 60u);
}

TEST_F(ActionTest, AnimateShowsEachFrameForItsDelay) {
  services.textures.setSize("f1.png", 10, 10);
  services.textures.setSize("f2.png", 30, 20);
  node->runAction(Animate::create({"f1.png", "f2.png", "f1.png"}, 0.1));
  std::vector<std::string> shown;
  for (int i = 0; i < 20; ++i) {
    step();
    // Read after the frame, so shown[i] belongs to frame i + 1. Frame 6 reaches 0.1 s and already
    // shows the second picture.
    shown.push_back(node->getTextureName());
  }
  // Frames 1-5: f1, 6-11: f2, 12 on: f1 (0.1 s = 6 frames).
  EXPECT_EQ(shown[4], "f1.png");
  EXPECT_EQ(shown[5], "f2.png");
  EXPECT_EQ(shown[10], "f2.png");
  EXPECT_EQ(shown[11], "f1.png");
  // The animation is over after 18 frames; its last picture stays.
  EXPECT_EQ(shown[19], "f1.png");
  node->runAction(Animate::create({"f2.png"}, 0.1));
  step();
  // The node was 10 x 10 until now: a new picture brings its own size.
  EXPECT_EQ(node->getContentSize(), Size(30, 20));
}

// The first sequence clears the node's actions while it is itself being stepped, so its own second
// call must not follow. The 1 s move could not have finished in 10 frames, so a count of 0 means
// it was stopped.
TEST_F(ActionTest, StoppingFromInsideARunningSequenceIsSafe) {
  bool after = false;
  node->runAction(
      Sequence::create(CallFunc::create([&] { node->stopAllActions(); }), CallFunc::create([&] { after = true; })));
  Action* other = node->runAction(MoveBy::create(1, {10, 0}));
  node->runAction(Sequence::create(DelayTime::create(0.1), CallFunc::create([&] { node->stopAction(other); })));
  step(10);
  EXPECT_FALSE(after);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(ActionTest, ActionsPauseWhileTheNodeIsNotRunning) {
  auto loose = sprite("loose.png", 4, 4);
  loose->runAction(MoveBy::create(0.5, {100, 0}));
  step(60);
  // 60 frames are twice the action's length, so any progress outside the scene would show.
  EXPECT_EQ(loose->getPositionX(), 0);  // not in a running scene
  Sprite* added = scene->addChild(std::move(loose));
  step(15);
  // Only the 15 frames since it joined count: 0.25 s of 0.5 s, half of 100.
  EXPECT_NEAR(added->getPositionX(), 50, 1e-3);
}

}  // namespace
