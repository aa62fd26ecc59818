// The character select screen: the progression reset at every set-up, the
// engine choice with its celebration, input gating after a choice, the home
// button and the back key.
#include "engine/input.h"
#include "engine/particle_system.h"
#include "game/screens/level_screen.h"
#include "game/shell/game_state.h"
#include "game/shell/scene_registry.h"
#include "game/shell/settings_keys.h"
#include "tests/game/screens_test_support.h"

namespace plumtoddle::testing {
namespace {

// A stand-in train hub that counts how often it was built.
int hubsBuilt = 0;
// The count goes up when the hub is built, not when it is shown, so a test can tell how many scene
// changes were asked for within one frame.
std::unique_ptr<engine::Scene> countedHub() {
  ++hubsBuilt;
  return StubScreen<"Train_view">::createScene();
}

class LevelScreenTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // The counter is a global and would otherwise carry over from the test before.
    hubsBuilt = 0;
  }
  Level_Screen* openLevel() {
    open("Level_Screen");
    auto* screen = find<Level_Screen>();
    EXPECT_NE(screen, nullptr);
    return screen;
  }
  // Every value here differs from a fresh start, so a reset that misses one shows up. The flush
  // comes last, which leaves nothing of this set-up pending.
  void midStage() {
    level_stack = 3;
    level_no = 4;
    train_toy = 2;
    is_trainview_complete = true;
    for (int n = 1; n <= 4; ++n) store().setString(keys::imageToyNo(n), "Toy_" + std::to_string(n) + ".png");
    store().flush();
  }
  // Only valid after midStage(), because it expects the toy count of 2 set there to have survived.
  void expectFreshPlay() {
    EXPECT_EQ(level_stack, 1);
    EXPECT_EQ(level_no, 1);
    EXPECT_FALSE(is_trainview_complete);
    EXPECT_EQ(train_toy, 2) << "the toy count is left as it was";
    for (int n = 1; n <= 4; ++n) EXPECT_FALSE(store().contains(keys::imageToyNo(n))) << "wagon " << n;
  }

  ScopedScene hub_{"Train_view", &countedHub};
};

TEST_F(LevelScreenTest, SetUpResetsTheProgressionAndDeletesTheToysUnflushed) {
  midStage();
  // Taken after midStage(), so that its own writes and flush stay out of the list compared below.
  const size_t before = events("store").size();
  openLevel();
  expectFreshPlay();
  const auto writes = events("store");
  std::vector<std::string> ops;
  for (size_t i = before; i < writes.size(); ++i) ops.push_back(writes[i]["op"]);
  // One delete for each of the four wagons and nothing after them: a flush would appear here as a
  // fifth entry.
  EXPECT_EQ(ops, (std::vector<std::string>{"delete", "delete", "delete", "delete"}));
  EXPECT_TRUE(director().isInputEnabled());
}

TEST_F(LevelScreenTest, EnteredFromAMiniGameMidStageStillResets) {
  auto miniGame = stubScene<"Count_toys">();
  open("Count_toys");
  midStage();
  director().setInputEnabled(false);  // a mini-game leaves with input off
  ASSERT_TRUE(openScene("Level_Screen", engine::TransitionType::Radial, 1.0));
  // The change takes 1.0 s, so 1.2 s is enough for it to have ended before the scene is checked.
  waitUntil(director().getTime() + 1.2);
  ASSERT_EQ(sceneName(), "Level_Screen");
  expectFreshPlay();
  EXPECT_TRUE(director().isInputEnabled());
}

TEST_F(LevelScreenTest, TouchingAnEngineCelebratesChoosesItsCharacterAndOpensTheHub) {
  Level_Screen* screen = openLevel();
  step();
  // Starts from a different character, so that the 2 found below can only come from the touch.
  Character_no = 1;
  engine::Sprite* engine2 = screen->engineSprite(2);
  // Only a press is sent, without a release: the choice is made on touch down.
  downOn(engine2);
  EXPECT_EQ(Character_no, 2);
  EXPECT_FALSE(director().isInputEnabled());
  ASSERT_NE(screen->celebration().lastParticles, nullptr);
  EXPECT_EQ(screen->celebration().lastParticles->getPosition(), engine2->getPosition());
  EXPECT_EQ(screen->celebration().point, engine2->getPosition());
  ASSERT_EQ(events("particles").size(), 1u);
  // The hub is already built inside the touch, while the scene itself changes with the next step.
  EXPECT_EQ(hubsBuilt, 1);
  step();
  EXPECT_EQ(sceneName(), "Train_view");
  EXPECT_EQ(lastSceneChange(), "Train_view/none");
}

TEST_F(LevelScreenTest, TwoOverlappingEnginesAreBothHandledInOrder) {
  Level_Screen* screen = openLevel();
  step();
  // One press now lies inside engines 1 and 3. Both are handled in turn: the character ends as 3,
  // and there are two bursts and two built hubs, but the player sees a single change of scene.
  screen->engineSprite(3)->setPosition(screen->engineSprite(1)->getPosition());
  downOn(screen->engineSprite(1));
  EXPECT_EQ(Character_no, 3);
  EXPECT_EQ(events("particles").size(), 2u);
  EXPECT_EQ(screen->celebration().lastParticles->getPosition(), screen->engineSprite(3)->getPosition());
  EXPECT_EQ(hubsBuilt, 2);
  step();
  EXPECT_EQ(sceneName(), "Train_view");
}

TEST_F(LevelScreenTest, AfterAChoiceFurtherTouchesAndTheBackKeyDoNothing) {
  Level_Screen* screen = openLevel();
  step();
  downOn(screen->engineSprite(1));
  // The release ends the first touch, so that the press on engine 3 counts as a new one.
  up(centreOf(screen->engineSprite(1)).x, centreOf(screen->engineSprite(1)).y);
  downOn(screen->engineSprite(3));
  back();
  tapOn(screen->homeButton());
  EXPECT_EQ(Character_no, 1);
  EXPECT_EQ(hubsBuilt, 1);
  EXPECT_EQ(sceneName(), "Train_view");
}

TEST_F(LevelScreenTest, TouchOffTheEnginesIsClaimedAndChangesNothing) {
  Level_Screen* screen = openLevel();
  step();
  Character_no = 2;
  const engine::Rect e1 = sceneBox(screen->engineSprite(1));
  const engine::Rect e3 = sceneBox(screen->engineSprite(3));
  // The point lies 10 past engine 1 sideways and 10 outside engine 3 in height.
  tap(e1.maxX() + 10, e3.minY() - 10);
  EXPECT_EQ(Character_no, 2);
  EXPECT_EQ(hubsBuilt, 0);
  EXPECT_TRUE(director().isInputEnabled());
}

TEST_F(LevelScreenTest, OnlyTheBackKeyLeavesWithAFadeToTheTitleScreen) {
  openLevel();
  step();
  // The codes on both sides of the back key catch a comparison that is off by one or covers a
  // range.
  for (int key : {engine::KEY_BACK - 1, engine::KEY_BACK + 1, 0, 59, 200}) director().keyReleased(key);
  step();
  EXPECT_EQ(sceneName(), "Level_Screen");
  EXPECT_TRUE(effectFiles().empty());

  back();
  step();
  EXPECT_EQ(lastSceneChange(), "Main_Screen/fade");
  EXPECT_TRUE(effectFiles().empty()) << "the back key leaves without a sound";
}

TEST_F(LevelScreenTest, HomeButtonClicksEvenWithSoundOffAndLeavesRadially) {
  // Unlike the buttons of the title screen, this one is expected to click even with the setting
  // off.
  store().setBool(keys::kIsMusicOn, false);
  Level_Screen* screen = openLevel();
  step();
  tapOn(screen->homeButton());
  EXPECT_EQ(effectCount("Tap.mp3"), 1);
  step();
  EXPECT_EQ(lastSceneChange(), "Main_Screen/radial");
}

TEST_F(LevelScreenTest, CharactersRideTheirEnginesShowingFrameOneThenFrameTwo) {
  Level_Screen* screen = openLevel();
  for (int i = 1; i <= 3; ++i) {
    // As a child of its engine, the rider moves along with it.
    EXPECT_EQ(screen->character(i)->getParent(), screen->engineSprite(i));
    EXPECT_EQ(screen->engineSprite(i)->getLocalZOrder(), 100);
  }
  engine::Sprite* rider = screen->character(1);
  // The samples show uneven timing: frame one is seen at 0.1, frame two at both 0.3 and 0.9, and
  // frame one again at 1.1.
  waitUntil(0.1);
  EXPECT_EQ(rider->getTextureName(), "CHARACTER_1_Anim_1.png");
  waitUntil(0.3);
  EXPECT_EQ(rider->getTextureName(), "CHARACTER_1_Anim_2.png");
  waitUntil(0.9);
  EXPECT_EQ(rider->getTextureName(), "CHARACTER_1_Anim_2.png");
  waitUntil(1.1);
  EXPECT_EQ(rider->getTextureName(), "CHARACTER_1_Anim_1.png");
}

}  // namespace
}  // namespace plumtoddle::testing
