// The road of a play through the real screens from launch: title, character
// select, train hub, the first game, and the way back by level button and back
// key to the title screen, whose back key asks for the host's exit dialog.
#include "game/shell/game_state.h"
#include "tests/game/screens_test_support.h"

namespace plumtoddle::testing {
namespace {

class RoadTest : public ScreensTest {
 protected:
  void tapShowing(const std::string& texture) {
    engine::Node* node = showing(texture);
    ASSERT_NE(node, nullptr) << texture << " is not shown in " << sceneName();
    tapOn(node);
  }
  // Launch, then the play button, then engine `engineNo`: the train hub.
  void launchToHub(int engineNo) {
    launch();
    ASSERT_EQ(sceneName(), "Main_Screen");
    waitUntil(3.0);
    tapShowing("Setting_Play-Button.png");
    wait(1.2);
    ASSERT_EQ(sceneName(), "Level_Screen");
    tapShowing("Level_Screen_Engine_" + std::to_string(engineNo) + ".png");
    step();
    ASSERT_EQ(sceneName(), "Train_view");
    EXPECT_EQ(Character_no, engineNo);
  }
  // Colours the four wagons and waits for the hub to hand over.
  void colourTrainAndLeaveHub() {
    wait(5.0);  // the train drives in
    for (int colour = 1; colour <= 4; ++colour) {
      engine::Node* palette = showing("TrainView_Color_Wagon_Small_" + std::to_string(colour) + ".png");
      engine::Node* wagon = showing("TrainView_White_wagon.png");
      ASSERT_NE(palette, nullptr);
      ASSERT_NE(wagon, nullptr) << "wagon for colour " << colour;
      const engine::Vec2 from = centreOf(palette), to = centreOf(wagon);
      drag(from.x, from.y, to.x, to.y, 0.5);
      wait(1.2);
    }
    EXPECT_TRUE(is_trainview_complete);
    wait(6.0);
  }
  void backToTitleAndExitDialog() {
    ASSERT_EQ(sceneName(), "Level_Screen");
    back();
    wait(0.5);
    ASSERT_EQ(sceneName(), "Main_Screen");
    EXPECT_EQ(lastSceneChange(), "Main_Screen/fade");
    wait(1.0);
    back();
    EXPECT_EQ(hostCalls("extiDialog"), 1);
  }
};

TEST_F(RoadTest, ColouredTrainLeadsToTheFirstGameAndTheBackKeysLeadToTheExitDialog) {
  launchToHub(2);
  colourTrainAndLeaveHub();
  EXPECT_EQ(sceneName(), "Count_toys") << "stage 1 begins with counting";

  back();
  wait(0.5);
  EXPECT_EQ(lastSceneChange(), "Level_Screen/fade");
  backToTitleAndExitDialog();
}

TEST_F(RoadTest, LevelButtonOfTheFirstGameLeadsToAFreshCharacterSelect) {
  launchToHub(1);
  colourTrainAndLeaveHub();
  ASSERT_EQ(sceneName(), "Count_toys");
  ASSERT_EQ(level_no, 2) << "in the middle of stage 1";
  wait(1.0);
  tapShowing("Setting_Menu.png");
  wait(1.2);
  EXPECT_EQ(lastSceneChange(), "Level_Screen/radial");
  EXPECT_EQ(level_no, 1);
  EXPECT_FALSE(is_trainview_complete);
  backToTitleAndExitDialog();
}

TEST_F(RoadTest, HubLevelButtonLeadsBackToCharacterSelectWhichResetsTheProgression) {
  launchToHub(3);
  level_stack = 5;
  level_no = 3;
  wait(1.0);
  tapShowing("Setting_Menu.png");
  wait(1.2);
  EXPECT_EQ(lastSceneChange(), "Level_Screen/radial");
  EXPECT_EQ(level_stack, 1);
  EXPECT_EQ(level_no, 1);
  backToTitleAndExitDialog();
}

}  // namespace
}  // namespace plumtoddle::testing
