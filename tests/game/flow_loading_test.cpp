// The board loading screen over the dispatcher at the end of a stage: its
// title by language, the loading bar and label step by step, the full-screen
// ad and the split-columns hand-over to the board, and the back key.
#include <string>

#include "engine/event_recorder.h"
#include "game/flow/level.h"
#include "game/flow/play_area_enter_loading.h"
#include "game/parts/language_title.h"
#include "game/shell/game_state.h"
#include "game/shell/settings_keys.h"
#include "tests/game/flow_test_support.h"
#include "tests/game/game_fixture.h"

namespace plumtoddle::testing {
namespace {

// Opens the dispatcher at the end of a stage and watches the loading screen that it lays over
// itself. The tests that need the screen start with openAtEndOfStage, which sets the stage state
// before opening and keeps the found screen in loading; that pointer is good until the scene is
// replaced. From there time runs frame by frame until the board is requested or the back key
// leaves. The title rule is checked directly, as a table, without a scene.
class LoadingTest : public GameTest {
 protected:
  ScopedScene board = stubScene<"Board_view">();
  ScopedScene characterSelect = stubScene<"Level_Screen">();
  PlayArea_Enter_Loading* loading = nullptr;

  // The dispatcher at the end of stage 1 lays the loading screen over itself.
  void openAtEndOfStage() {
    level_stack = 1;
    level_no = 5;
    open("Level");
    // The screen may take some frames to appear after the dispatcher opens; 30 frames, half a
    // second, is the limit. Stopping at the first frame that has it lets a test take the bar's
    // start time to within about a frame.
    for (int i = 0; i < 30 && !loading; ++i) {
      step();
      loading = find<PlayArea_Enter_Loading>();
    }
    ASSERT_NE(loading, nullptr);
  }
  bool boardRequested() {
    for (const auto& e : events("scene"))
      if (e["name"] == "Board_view") return true;
    return false;
  }
};

TEST_F(LoadingTest, TheTitleFollowsTheStoredLanguageElseTheDeviceLanguage) {
  struct Case {
    int stored;
    const char* device;
    int title;
  };
  // Stored numbers from 1 to 11 win over the device; 0, 12 and -1 leave the choice to it. Region
  // and letter case do not matter: "fr_CA" and "FR" both give 4. A device language without a title
  // of its own, such as "hi", or an empty one gives 3.
  const Case cases[] = {
      {0, "ar", 1},  {0, "zh", 2},   {0, "en", 3}, {0, "fr", 4}, {0, "de", 5}, {0, "ja", 8},    {0, "ko", 9},
      {0, "ru", 10}, {0, "es", 11},  {0, "it", 3}, {0, "hi", 3}, {0, "", 3},   {0, "fr_CA", 4}, {0, "FR", 4},
      {12, "de", 5}, {-1, "ru", 10}, {6, "fr", 6}, {7, "en", 7}, {1, "es", 1}, {11, "ar", 11},
  };
  for (const Case& c : cases)
    EXPECT_EQ(titleLanguageNumber(c.stored, c.device), c.title)
        << "stored " << c.stored << ", device \"" << c.device << "\"";
}

TEST_F(LoadingTest, SetUpShowsTheRockingTitleTheEmptyBarAndZeroPercent) {
  store().setInt(keys::kSetLanguage, 12);  // not a language: the device decides
  setDeviceLanguage("ja");
  openAtEndOfStage();
  EXPECT_EQ(loading->getLocalZOrder(), 100000);
  // The back key stays with the dispatcher below, as the last test relies on.
  EXPECT_FALSE(loading->isKeypadEnabled());

  engine::Sprite* title = nullptr;
  for (engine::Node* n : loading->getChildren().front()->getChildren())
    if (auto* s = dynamic_cast<engine::Sprite*>(n); s && s->getTextureName().rfind("Language_title_", 0) == 0)
      title = s;
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->getTextureName(), "Language_title_8.png");
  EXPECT_EQ(title->getPosition(), (engine::Vec2{512, 384}));
  wait(0.5);
  EXPECT_NEAR(title->getRotation(), -3.0f, 0.2f);
  wait(0.5);
  EXPECT_NEAR(title->getRotation(), 3.0f, 0.2f);

  EXPECT_EQ(loading->bar()->getTextureName(), "Level_Change_Loadnig_line_inside.png");
  EXPECT_EQ(loading->bar()->getAnchorPoint(), (engine::Vec2{0.0f, 0.5f}));
  EXPECT_EQ(loading->bar()->getPosition(), (engine::Vec2{200, 190}));
  EXPECT_EQ(loading->label()->getTextColor(), (engine::Color3B{0, 0, 0}));
  EXPECT_EQ(loading->label()->getLocalZOrder(), 100);
  EXPECT_EQ(loading->label()->getPosition(), (engine::Vec2{700, 190}));
}

TEST_F(LoadingTest, TheLabelCountsTwoToOneHundredThenTheAdAndTheBoardFollowAtTenSeconds) {
  openAtEndOfStage();
  const double created = director().getTime();
  std::vector<std::string> labels{loading->label()->getString()};
  std::vector<float> percents{loading->bar()->getPercent()};
  // 700 frames are about 11.7 s, enough for the 10 s run but still an end if the board is not
  // requested.
  for (int frame = 0; frame < 700 && !boardRequested(); ++frame) {
    step();
    if (loading->label()->getString() != labels.back()) {
      labels.push_back(loading->label()->getString());
      percents.push_back(loading->bar()->getPercent());
    }
  }
  ASSERT_TRUE(boardRequested());

  std::vector<std::string> expected{"0%"};
  // The number 1 is skipped, and a blank follows each number from 2 on; with "0%" that makes 100
  // labels.
  for (int n = 2; n <= 100; ++n) expected.push_back(std::to_string(n) + " ");
  EXPECT_EQ(labels, expected);
  // "100 " shows only while the bar stands at 99.
  EXPECT_FLOAT_EQ(percents.back(), 99.0f);
  EXPECT_FLOAT_EQ(loading->bar()->getPercent(), 99.0f);

  // The ad request comes first, then the board through split columns.
  const auto all = events();
  int adAt = -1, boardAt = -1;
  // -1 stands for not found, so a missing ad fails the first check below, and a board request
  // before the ad fails the second.
  for (int i = 0; i < static_cast<int>(all.size()); ++i) {
    if (all[i]["type"] == "host" && all[i]["op"] == "showFullAd") adAt = i;
    if (all[i]["type"] == "scene" && all[i]["name"] == "Board_view") boardAt = i;
  }
  ASSERT_GE(adAt, 0);
  EXPECT_LT(adAt, boardAt);
  EXPECT_EQ(all[boardAt]["transition"], "split_columns");
  EXPECT_NEAR(all[boardAt]["t"].get<double>() - created, 10.0, 1.5 / 60);

  step();
  EXPECT_EQ(director().getTransitionType(), engine::TransitionType::SplitColumns);
  wait(0.35);
  EXPECT_EQ(sceneName(), "Board_view");
  EXPECT_FALSE(director().isInTransition());
  EXPECT_EQ(host_.count("showFullAd"), 1);
}

TEST_F(LoadingTest, TheBackKeyWhileTheBarFillsIsTheDispatchersOwn) {
  openAtEndOfStage();
  wait(2.0);
  director().events().clear();
  back();
  step();
  const auto scenes = events("scene");
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0]["name"], "Level_Screen");
  EXPECT_EQ(scenes[0]["transition"], "fade");
  wait(0.35);
  EXPECT_EQ(sceneName(), "Level_Screen");
  // The ad is tied to the end of the ten seconds, so leaving after two asks for none.
  EXPECT_EQ(host_.count("showFullAd"), 0);
}

}  // namespace
}  // namespace plumtoddle::testing
