// The parents' corner behind the gate: the sound and language, the analytics
// switch (off: no screen reports anything), clearing the board only after it
// asks again.
#include "engine/tree_walk.h"
#include "game/screens/baby_setting_panel.h"
#include "game/screens/language_selection.h"
#include "game/screens/main_screen.h"
#include "game/screens/parents_corner.h"
#include "game/shell/game_state.h"
#include "game/shell/settings_keys.h"
#include "tests/game/screens_test_support.h"

namespace plumtoddle::testing {
namespace {

using Tag = Baby_setting_panel::Tag;

class ParentsCornerTest : public ScreensTest {
 protected:
  // Opens the title, waits for its panel, presses the parents button and answers the gate. The
  // result is null if the corner did not open, so each test asserts on it before use.
  ParentsCorner* openCorner() {
    open("Main_Screen");
    waitUntil(3.0);
    tapOn(find<Main_Screen>()->settingPanel()->button(Tag::kParents));
    EXPECT_EQ(find<ParentsCorner>(), nullptr);  // not before the gate
    answerGate();
    return find<ParentsCorner>();
  }
};

TEST_F(ParentsCornerTest, SoundSwitchesTheGameAndThePanelButtonAndLanguageOpensThePopup) {
  ParentsCorner* corner = openCorner();
  ASSERT_NE(corner, nullptr);
  tapOn(corner->soundButton());
  // The default is true, so a missing key fails here: the tap must have stored false.
  EXPECT_FALSE(store().getBool(keys::kIsMusicOn, true));
  EXPECT_EQ(corner->soundButton()->getNormalImage()->getTextureName(), "Setting_Sound-Off.png");
  // The title stays in the scene beneath the corner, and its own sound button has to change along
  // with the corner's.
  EXPECT_EQ(find<Main_Screen>()->settingPanel()->button(Tag::kSound)->getNormalImage()->getTextureName(),
            "Setting_Sound-Off.png");
  EXPECT_FLOAT_EQ(director().audio().getEffectsVolume(), 0.0f);

  tapOn(corner->languageButton());
  step();
  EXPECT_EQ(find<ParentsCorner>(), nullptr);
  EXPECT_NE(find<LanguageSelection>(), nullptr);
}

TEST_F(ParentsCornerTest, AnalyticsOffIsStoredAndNoScreenReportsAnything) {
  ParentsCorner* corner = openCorner();
  ASSERT_NE(corner, nullptr);
  tapOn(corner->analyticsButton());
  EXPECT_FALSE(store().getBool(keys::kAnalyticsOn, true));
  tapOn(corner->closeButton());
  step();
  EXPECT_EQ(find<ParentsCorner>(), nullptr);

  // Both counts are taken after the corner has closed, so reports made while analytics was still
  // on are not held against the screens that follow.
  const size_t before = events("host").size();
  const int reported = hostCalls("SET_GAME_ANALITICS_DATA");
  tapOn(find<Main_Screen>()->playButton());
  wait(2.0);
  // Without really reaching the next screen, an unchanged report count would prove nothing.
  ASSERT_EQ(sceneName(), "Level_Screen");
  EXPECT_EQ(hostCalls("SET_GAME_ANALITICS_DATA"), reported);
  for (size_t i = before; i < events("host").size(); ++i) EXPECT_NE(events("host")[i]["op"], "SET_GAME_ANALITICS_DATA");

  // Switched on again, screens report as before.
  store().setBool(keys::kAnalyticsOn, true);
  // The switch was written straight to the store, so this screen change must report again without
  // a new launch.
  back();
  wait(1.0);
  EXPECT_GT(hostCalls("SET_GAME_ANALITICS_DATA"), reported);
}

TEST_F(ParentsCornerTest, ClearingTheBoardAsksFirstAndNoKeepsEveryToy) {
  store().setInt(keys::kNoOfToyBoard, 2);
  for (int k = 1; k <= 2; ++k) {
    store().setString(keys::imageToyOnBoard(k), "Board_view_Toy_1.png");
    store().setFloat(keys::toyOnBoardX(k), 100.0f);
    store().setFloat(keys::toyOnBoardY(k), 200.0f);
  }
  // open() skips the launch, so the test calls this itself once the store is filled.
  keys::restoreBoardCount();
  ParentsCorner* corner = openCorner();
  ASSERT_NE(corner, nullptr);

  tapOn(corner->clearButton());
  ASSERT_TRUE(corner->isAsking());
  // Checks the ancestors too, since a button can be hidden through its parent while its own flag
  // still says visible.
  EXPECT_FALSE(engine::isVisibleWithAncestors(*corner->clearButton()));
  EXPECT_TRUE(engine::isVisibleWithAncestors(*corner->yesButton()));
  tapOn(corner->noButton());
  EXPECT_FALSE(corner->isAsking());
  // Read with default 0, so a removed count would fail as well as a changed one.
  EXPECT_EQ(store().getInt(keys::kNoOfToyBoard, 0), 2);
  EXPECT_TRUE(store().contains(keys::imageToyOnBoard(2)));

  tapOn(corner->clearButton());
  tapOn(corner->yesButton());
  EXPECT_FALSE(corner->isAsking());
  // Here the default is -1: the count must be stored as 0, not merely removed.
  EXPECT_EQ(store().getInt(keys::kNoOfToyBoard, -1), 0);
  EXPECT_EQ(_no_of_toy_Board, 0);
  // A zero count is not enough; the picture and both coordinates of toys 1 and 2 must be gone too.
  for (int k = 1; k <= 2; ++k) {
    EXPECT_FALSE(store().contains(keys::imageToyOnBoard(k)));
    EXPECT_FALSE(store().contains(keys::toyOnBoardX(k)));
    EXPECT_FALSE(store().contains(keys::toyOnBoardY(k)));
  }
}

}  // namespace
}  // namespace plumtoddle::testing
