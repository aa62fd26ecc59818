// The input rule as the monkey counts it: game time with input off, in a
// row, only while the game animates.
#include <gtest/gtest.h>

#include "../engine/core_fixture.h"
#include "tools/monkey/monkey_invariants.h"

namespace {

class MonkeyInvariantsTest : public core_test::CoreTest {
 protected:
  // The base set-up comes first, then a scene is run, because the node test fetches the running
  // scene from the director and adds children to it.
  void SetUp() override {
    CoreTest::SetUp();
    runScene();
  }
  // Frames as the driver runs them: a tick, then the check.
  void frames(app::MonkeyInvariants& rules, int n) {
    // Sixty steps make one second of game time, which is why the tests write their durations as
    // seconds * 60.
    for (int i = 0; i < n; ++i) {
      step();
      rules.afterFrame();
    }
  }
};

TEST_F(MonkeyInvariantsTest, InputOffFailsOnlyAfterEightSecondsInARow) {
  app::MonkeyInvariants rules({});
  director().setInputEnabled(false);
  frames(rules, 7 * 60);
  // On again before the limit: the stretch starts over.
  director().setInputEnabled(true);
  // One frame with input on is enough to clear the count. Without it the 7 s before and the 8 s
  // after would add up to 15 s and fail.
  frames(rules, 1);
  director().setInputEnabled(false);
  // 480 frames bring the stretch to the limit itself, which is still allowed; the single frame
  // after it goes over. The stretch is compared with a tolerance because it is a sum of fractions
  // of a second.
  frames(rules, 8 * 60);
  EXPECT_FALSE(rules.failed()) << rules.failure();
  EXPECT_NEAR(rules.inputOffStretch(), 8.0, 1e-6);
  frames(rules, 1);
  ASSERT_TRUE(rules.failed());
  EXPECT_NE(rules.failure().find("input dispatch off for more than 8 s"), std::string::npos) << rules.failure();
}

TEST_F(MonkeyInvariantsTest, TheBackgroundNeitherCountsNorEndsAStretch) {
  app::MonkeyInvariants rules({});
  director().setInputEnabled(false);
  // 5 s before the pause and 3 s plus one frame after it just pass the 8 s limit. Had the minute
  // in between counted, the first check would fail; had it ended the stretch, only about 3 s would
  // remain and the last one would.
  frames(rules, 5 * 60);
  director().stopAnimation();
  frames(rules, 60 * 60);
  EXPECT_FALSE(rules.failed()) << rules.failure();
  director().startAnimation();
  frames(rules, 3 * 60 + 1);
  EXPECT_TRUE(rules.failed());
}

TEST_F(MonkeyInvariantsTest, ATransitionCountsAsInputOff) {
  app::MonkeyInvariants rules({});
  // The fade lasts 1 s, so 30 frames stop halfway through it and 60 more run well past its end,
  // where the stretch must be back at exactly zero.
  director().replaceScene(engine::Scene::create(), engine::TransitionType::Fade, 1.0);
  frames(rules, 30);
  EXPECT_GT(rules.inputOffStretch(), 0.4);
  EXPECT_FALSE(rules.inputOn());
  frames(rules, 60);
  EXPECT_TRUE(rules.inputOn());
  EXPECT_EQ(rules.inputOffStretch(), 0.0);
}

TEST_F(MonkeyInvariantsTest, NodesAndTexturesAreBounded) {
  app::MonkeyLimits limits;
  // The limit is set relative to the nodes already alive, since the fixture's own scene counts
  // too. Three sprites then reach it exactly and pass, and the fourth exceeds it.
  limits.maxNodes = engine::Node::liveCount() + 3;
  app::MonkeyInvariants rules(limits);
  engine::Scene* scene = director().getRunningScene();
  for (int i = 0; i < 3; ++i) scene->addChild(sprite("a.png", 4, 4), 0, i);
  frames(rules, 1);
  EXPECT_FALSE(rules.failed()) << rules.failure();
  scene->addChild(sprite("a.png", 4, 4), 0, 9);
  frames(rules, 1);
  ASSERT_TRUE(rules.failed());
  EXPECT_NE(rules.failure().find("live nodes"), std::string::npos) << rules.failure();
}

TEST_F(MonkeyInvariantsTest, TheSelftestSeesInputAsStuckOff) {
  app::MonkeyInvariants rules({});
  EXPECT_TRUE(rules.inputOn());
  // Only the checker's view of input changes; the director goes on dispatching, as the next two
  // checks show.
  rules.pretendInputStuck();
  EXPECT_TRUE(director().isDispatchingInput());
  EXPECT_FALSE(rules.inputOn());
  frames(rules, 8 * 60 + 1);
  EXPECT_TRUE(rules.failed());
}

}  // namespace
