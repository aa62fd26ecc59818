// A stage's end, with the real screens of the flow: the hub hands over to the
// dispatcher, whose end cell lays the loading screen over itself; the board
// follows and opens the hub again for the next stage.
#include "game/flow/level.h"
#include "game/flow/play_area_enter_loading.h"
#include "game/flow/train_view.h"
#include "game/minigames/board_view.h"
#include "game/shell/game_state.h"
#include "tests/game/flow_test_support.h"
#include "tests/game/game_fixture.h"

namespace plumtoddle::testing {
namespace {

class StageTest : public GameTest {
 protected:
  ScopedScene characterSelect = stubScene<"Level_Screen">();

  void colourTheTrain() {
    auto* hub = find<Train_view>();
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(hub->paletteWagon(1), nullptr) << "not the colouring hub";
    for (int i = 1; i <= 4; ++i) {
      const engine::Vec2 from = sceneCentre(hub->paletteWagon(i + 2));
      const engine::Vec2 to = sceneCentre(hub->dropTarget(i));
      drag(from.x, from.y, to.x, to.y, 0.25);
      wait(1.05);
    }
    ASSERT_TRUE(is_trainview_complete);
  }
  // Runs frames until the named screen runs (at most `seconds`).
  bool runUntil(const std::string& name, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60) + 1; ++i) {
      if (sceneName() == name && !director().isInTransition()) return true;
      step();
    }
    return sceneName() == name;
  }
};

TEST_F(StageTest, TheEndOfAStageRunsFromTheHubThroughTheBoardBackToTheHub) {
  Character_no = 2;
  level_stack = 1;
  level_no = 5;  // the stage's mini-games are behind it
  open("Train_view");
  colourTheTrain();

  ASSERT_TRUE(runUntil("Level", 6.0));
  ASSERT_TRUE(runUntil("Level", 0.2));
  PlayArea_Enter_Loading* loading = nullptr;
  for (int i = 0; i < 30 && !loading; ++i, step()) loading = find<PlayArea_Enter_Loading>();
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(level_stack, 2);
  EXPECT_EQ(level_no, 1);

  ASSERT_TRUE(runUntil("Board_view", 10.5));
  EXPECT_EQ(host_.count("showFullAd"), 1);
  EXPECT_FALSE(is_trainview_complete);
  EXPECT_EQ(train_toy, 0);

  auto* board = find<Board_view>();
  ASSERT_NE(board, nullptr);
  const engine::Vec2 from = sceneCentre(board->offered(1));
  const engine::Vec2 to = sceneCentre(board->board());
  drag(from.x, from.y, to.x, to.y, 0.25);
  EXPECT_EQ(_no_of_toy_Board, 1);

  ASSERT_TRUE(runUntil("Train_view", 1.2));
  auto* hub = find<Train_view>();
  ASSERT_NE(hub, nullptr);
  EXPECT_NE(hub->paletteWagon(1), nullptr);  // the next stage begins with colouring
  EXPECT_TRUE(director().isInputEnabled());

  std::vector<std::string> screens;
  for (const auto& e : events("scene")) screens.push_back(e["name"]);
  EXPECT_EQ(screens, (std::vector<std::string>{"Train_view", "Level", "Board_view", "Train_view"}));
}

}  // namespace
}  // namespace plumtoddle::testing
