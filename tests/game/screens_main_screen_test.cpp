// The title screen: its input timeline, the title picture by language, the
// train, the play button and the two side buttons.
#include "engine/input.h"
#include "game/screens/baby_setting_panel.h"
#include "game/screens/language_selection.h"
#include "game/screens/main_screen.h"
#include "game/shell/config.h"
#include "game/shell/game_state.h"
#include "game/shell/settings_keys.h"
#include "tests/game/screens_test_support.h"

namespace plumtoddle::testing {
namespace {

// Opens the title screen, runs the clock to chosen moments and checks what shows from outside:
// scene name, recorded sounds, host calls and running actions. Store values, device language,
// queued random numbers and is_trainview_complete have to be set before openMain(), because the
// screen reads them while it is set up. The timeline decides the waits: the panel drops at 0.5 s,
// input comes on at 1.0 s and the train stands still at 3.0 s.
class MainScreenTest : public ScreensTest {
 protected:
  Main_Screen* openMain() {
    open("Main_Screen");
    auto* screen = find<Main_Screen>();
    // ASSERT needs a void function, so a missing screen is only recorded as a failure here and
    // nullptr still goes back to the caller.
    EXPECT_NE(screen, nullptr);
    return screen;
  }
};

TEST_F(MainScreenTest, TouchesAndBackKeyDoNothingBeforeOneSecond) {
  Main_Screen* screen = openMain();
  EXPECT_FALSE(director().isInputEnabled());

  waitUntil(0.2);
  tapOn(screen->playButton());
  back();
  waitUntil(0.9);
  tapOn(screen->playButton());
  tapOn(screen->languageButton());
  back();
  // One more frame lets a scene change take effect, so a touch that got through would show in the
  // name below.
  step();

  EXPECT_EQ(sceneName(), "Main_Screen");
  EXPECT_EQ(find<LanguageSelection>(), nullptr);
  EXPECT_EQ(hostCalls("extiDialog"), 0);
  EXPECT_EQ(effectCount("PLay_button.wav"), 0);
}

// The back key's 0.3 s fade ends long before the screen's own 1.0 s: the
// screen still takes no touch before 1.0 s after it started.
TEST_F(MainScreenTest, AfterTheBackKeysFadeTouchesStillWaitForOneSecond) {
  open("Level_Screen");
  step();
  back();
  step();  // the fade starts, and with it the title screen
  // Level_Screen ran first, so the title screen does not start at zero and the waits below are
  // counted from this moment.
  const double start = director().getTime();
  auto* screen = find<Main_Screen>();
  ASSERT_NE(screen, nullptr);
  // Just past the 0.3 s fade the two causes can be told apart: no transition runs any more, yet
  // input is still held back.
  waitUntil(start + 0.35);
  EXPECT_FALSE(director().isInTransition());
  EXPECT_FALSE(director().isDispatchingInput());
  tapOn(screen->playButton());
  step();
  EXPECT_EQ(sceneName(), "Main_Screen");
  EXPECT_EQ(effectCount("PLay_button.wav"), 0);

  waitUntil(start + 1.0);
  EXPECT_TRUE(director().isDispatchingInput());
  tapOn(screen->playButton());
  EXPECT_EQ(effectCount("PLay_button.wav"), 1);
}

TEST_F(MainScreenTest, PanelDropsOpenAtHalfASecondAndBackKeyWorksFromOneSecond) {
  Main_Screen* screen = openMain();
  Baby_setting_panel* panel = screen->settingPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Mainscreen_setting, panel);

  waitUntil(0.45);
  EXPECT_FALSE(panel->isOpen());
  EXPECT_EQ(effectCount("Tap.mp3"), 0);

  waitUntil(0.5);
  EXPECT_TRUE(panel->isOpen());
  EXPECT_EQ(effectCount("Tap.mp3"), 1);  // the panel's own click, as if pressed
  // Two locks hold at 0.5 s: the panel's own press lock, which lasts until 1.5 s, and the
  // director's input switch, which ends at 1.0 s.
  EXPECT_FALSE(panel->menu(0)->isEnabled());
  EXPECT_FALSE(director().isInputEnabled());

  waitUntil(1.0);
  EXPECT_TRUE(director().isInputEnabled());
  back();
  EXPECT_EQ(hostCalls("extiDialog"), 1);
  director().keyReleased(engine::KEY_BACK + 1);
  EXPECT_EQ(hostCalls("extiDialog"), 1);
  EXPECT_EQ(sceneName(), "Main_Screen");
}

TEST_F(MainScreenTest, TitleTapSwitchesInputOffForOneAndAHalfSeconds) {
  Main_Screen* screen = openMain();
  waitUntil(3.0);
  ASSERT_TRUE(director().isInputEnabled());
  // The title may already be running actions, so the turn is checked as one more than before and
  // not as a fixed number.
  const int actionsBefore = screen->title()->getNumberOfRunningActions();

  downOn(screen->title());
  EXPECT_FALSE(director().isInputEnabled());
  EXPECT_EQ(screen->title()->getNumberOfRunningActions(), actionsBefore + 1);  // the full turn
  const double tapped = director().getTime();

  waitUntil(tapped + 1.4);
  EXPECT_FALSE(director().isInputEnabled());
  waitUntil(tapped + 1.5);
  EXPECT_TRUE(director().isInputEnabled());
  EXPECT_EQ(sceneName(), "Main_Screen");
  EXPECT_EQ(effectFiles().size(), 1u) << "only the panel's click at 0.5; the title is silent";
}

TEST_F(MainScreenTest, TouchInsidePlayButtonAndTitleHandlesOnlyThePlayButton) {
  Main_Screen* screen = openMain();
  waitUntil(3.0);
  screen->title()->setPosition(screen->playButton()->getPosition());
  const int titleActions = screen->title()->getNumberOfRunningActions();

  downOn(screen->playButton());
  // An unchanged count means the title did not start its turn, although the touch lies inside it
  // too.
  EXPECT_EQ(screen->title()->getNumberOfRunningActions(), titleActions);
  EXPECT_EQ(effectCount("PLay_button.wav"), 1);
  step();
  EXPECT_EQ(sceneName(), "Level_Screen");
  EXPECT_EQ(lastSceneChange(), "Level_Screen/radial");
}

TEST_F(MainScreenTest, PanelReferenceIsClearedWhenTheTitleScreenGoes) {
  Main_Screen* screen = openMain();
  waitUntil(3.0);
  tapOn(screen->playButton());
  // The scene name changes within a frame, but the outgoing screen can live on through the radial
  // change; 1.2 s gives it time to go before the pointer is checked.
  waitUntil(director().getTime() + 1.2);
  ASSERT_EQ(sceneName(), "Level_Screen");
  EXPECT_EQ(Mainscreen_setting, nullptr);
}

TEST_F(MainScreenTest, EmptySpaceIsClaimedAndDoesNothing) {
  Main_Screen* screen = openMain();
  waitUntil(3.0);
  const engine::Rect play = sceneBox(screen->playButton());
  // The point lies 40 outside the button's box both ways. A hit on the title would have switched
  // input off, so input still on rules that out.
  tap(play.maxX() + 40, play.minY() - 40);
  EXPECT_TRUE(director().isInputEnabled());
  EXPECT_EQ(sceneName(), "Main_Screen");
}

TEST_F(MainScreenTest, WithSoundOffPlayAndSideButtonsAreSilent) {
  // Written before the screen opens, so even the panel's click at 0.5 s stays silent and the list
  // of effects ends up empty.
  store().setBool(keys::kIsMusicOn, false);
  Main_Screen* screen = openMain();
  waitUntil(3.0);

  tapOn(screen->privacyButton());
  answerGate();
  ASSERT_EQ(services_.device.opened().size(), 1u);
  EXPECT_EQ(services_.device.opened()[0], config::privacyPolicyUrl());
  tapOn(screen->languageButton());
  ASSERT_NE(find<LanguageSelection>(), nullptr);
  find<LanguageSelection>()->setPosition(LanguageSelection::kAwayPosition);  // out of the way
  tapOn(screen->playButton());
  step();

  EXPECT_EQ(sceneName(), "Level_Screen");
  EXPECT_TRUE(effectFiles().empty());
}

TEST_F(MainScreenTest, SideButtonsClickThenOpenPopupAndPrivacyPage) {
  Main_Screen* screen = openMain();
  waitUntil(3.0);
  const int clicks = effectCount("Tap.mp3");

  tapOn(screen->privacyButton());
  EXPECT_EQ(effectCount("Tap.mp3"), clicks + 1);
  EXPECT_TRUE(events("url").empty());  // only past the parental gate
  answerGate();
  ASSERT_EQ(events("url").size(), 1u);
  EXPECT_EQ(events("url")[0]["url"], config::privacyPolicyUrl());

  // Counted anew, because answering the gate may add clicks of its own.
  const int afterGate = effectCount("Tap.mp3");
  tapOn(screen->languageButton());
  EXPECT_EQ(effectCount("Tap.mp3"), afterGate + 1);
  auto* popup = find<LanguageSelection>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getParent(), screen);
  EXPECT_EQ(popup->getLocalZOrder(), 5000);
}

// One row: what the store holds, what the device reports and the number expected in the picture's
// name. For {6, "fr", 6} the stored 6 wins over the 4 that French alone would give.
struct TitleCase {
  int stored;  // "set_language"; -1 leaves it absent
  std::string device;
  int title;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base.
class MainScreenTitleTest : public MainScreenTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(MainScreenTitleTest, TitleFollowsStoredThenDeviceLanguage) {
  const TitleCase& c = GetParam();
  if (c.stored >= 0) store().setInt(keys::kSetLanguage, c.stored);
  setDeviceLanguage(c.device);
  Main_Screen* screen = openMain();
  EXPECT_EQ(screen->title()->getTextureName(), "Language_title_" + std::to_string(c.title) + ".png");
  EXPECT_EQ(screen->title()->getPosition(), (engine::Vec2{512, 630}));
}

// Stored 1, 6, 7 and 11 are taken as they stand. With 0, no entry or 12 the device decides, so
// {12, "de", 5} shows title 5.
INSTANTIATE_TEST_SUITE_P(ByStoredValue, MainScreenTitleTest,
                         ::testing::Values(TitleCase{0, "fr", 4}, TitleCase{-1, "fr", 4}, TitleCase{6, "fr", 6},
                                           TitleCase{7, "en", 7}, TitleCase{12, "de", 5}, TitleCase{1, "es", 1},
                                           TitleCase{11, "ar", 11}));

// Stored 0 leaves the choice to the device in each row. The codes it and hi share title 3 with en.
INSTANTIATE_TEST_SUITE_P(ByDeviceLanguage, MainScreenTitleTest,
                         ::testing::Values(TitleCase{0, "ar", 1}, TitleCase{0, "zh", 2}, TitleCase{0, "fr", 4},
                                           TitleCase{0, "de", 5}, TitleCase{0, "ja", 8}, TitleCase{0, "ko", 9},
                                           TitleCase{0, "ru", 10}, TitleCase{0, "es", 11}, TitleCase{0, "it", 3},
                                           TitleCase{0, "en", 3}, TitleCase{0, "hi", 3}, TitleCase{0, "", 3}));

TEST_F(MainScreenTest, TrainDrivesInForThreeSecondsWithTheDrawnCharacter) {
  queueRandom({2});  // Character_no = 2 mod 3 + 1
  Main_Screen* screen = openMain();
  EXPECT_EQ(Character_no, 3);
  EXPECT_EQ(screen->character()->getParent(), screen->trainEngine());
  EXPECT_EQ(screen->character()->getPosition(), (engine::Vec2{140, 189}));
  EXPECT_EQ(screen->character()->getTextureName(), "CHARACTER_3_Anim_1.png");
  for (int k = 1; k <= 4; ++k)
    EXPECT_EQ(screen->wagon(k)->getTextureName(), "TrainView_Color_Wagon_" + std::to_string(k) + ".png");

  EXPECT_FLOAT_EQ(screen->trainContainer()->getPositionX(), 1100.0f);
  waitUntil(1.5);
  // The move is even: half of the 3 s leaves half of 1100, which is 550. At about 367 units a
  // second a 1/60 s frame covers roughly 6, within the margin of 10.
  EXPECT_NEAR(screen->trainContainer()->getPositionX(), 550.0f, 10.0f);
  waitUntil(3.0);
  EXPECT_EQ(screen->trainContainer()->getNumberOfRunningActions(), 0);
  EXPECT_NEAR(screen->trainContainer()->getPositionX(), 0.0f, 0.01f);
}

TEST_F(MainScreenTest, CompleteTrainStandsInPlaceAtOnce) {
  // Has to be set before opening, as the screen chooses at set-up between driving in from 1100 and
  // standing at 0. The character's place differs too: {142, 187} here, {140, 189} when driving in.
  is_trainview_complete = true;
  queueRandom({0});
  Main_Screen* screen = openMain();
  step();
  EXPECT_FLOAT_EQ(screen->trainContainer()->getPositionX(), 0.0f);
  EXPECT_EQ(screen->character()->getPosition(), (engine::Vec2{142, 187}));
}

TEST_F(MainScreenTest, ReportsItsSetUpToAnalytics) {
  openMain();
  ASSERT_FALSE(host_.calls().empty());
  const auto& last = host_.calls().back();
  EXPECT_EQ(last.op, "SET_GAME_ANALITICS_DATA");
  EXPECT_EQ(last.screen, "Main_Screen");
  EXPECT_EQ(last.event, "init()");
  EXPECT_EQ(last.value, 1);
}

}  // namespace
}  // namespace plumtoddle::testing
