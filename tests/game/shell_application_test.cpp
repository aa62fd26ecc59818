// Launch, background and foreground of the application object, and the
// game-wide variables of a fresh run.
#include <fstream>
#include <optional>
#include <string>
#include <variant>

#include "engine/audio.h"
#include "engine/event_recorder.h"
#include "game/screens/main_screen.h"
#include "game/shell/application.h"
#include "game/shell/game_state.h"
#include "game/shell/settings_keys.h"
#include "tests/game/game_fixture.h"

namespace plumtoddle::testing {
namespace {

// Launch on its own: the first-scene candidates are hidden so that only
// launch's own writes and sounds are recorded.
class LaunchTest : public GameTest {
 protected:
  // As fixture members the three last for the whole test body, and gtest builds a new fixture for
  // each test.
  ScopedScene noMain{"Main_Screen", nullptr};
  ScopedScene noCharacterSelect{"Level_Screen", nullptr};
  ScopedScene noHub{"Train_view", nullptr};

  std::vector<nlohmann::json> storeEvents() { return events("store"); }
};

// One screen size and what launch must make of it. The name becomes part of the test's name, so it
// may hold only letters, digits and underscores, as in s1136_001x640.
struct DesignCase {
  const char* name;
  engine::Size screen;
  engine::Size design;
  engine::FitPolicy fit;
  bool iphone5;
};

class DesignSizeTest : public LaunchTest, public ::testing::WithParamInterface<DesignCase> {};

TEST_P(DesignSizeTest, LaunchChoosesDesignSizeAndFitByExactScreenSize) {
  const DesignCase& c = GetParam();
  launch(c.screen);
  ASSERT_NE(director().getView(), nullptr);
  EXPECT_EQ(director().getView()->name(), "Plumtoddle");
  EXPECT_EQ(director().getWinSize(), c.design);
  EXPECT_EQ(director().getFitPolicy(), c.fit);
  EXPECT_EQ(isiphone5, c.iphone5);
  EXPECT_FALSE(director().isDisplayStats());
  EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 60.0);
}

using engine::FitPolicy;
// Screens of 1136x640 and 960x640 get half their size as design, 568x320 and 480x320 keep theirs,
// and the other sizes fall to 1024x768. isiphone5 is true only for the two rows with a 568x320
// design.
INSTANTIATE_TEST_SUITE_P(
    Screens, DesignSizeTest,
    ::testing::Values(DesignCase{"s1136x640", {1136, 640}, {568, 320}, FitPolicy::ShowAll, true},
                      DesignCase{"s568x320", {568, 320}, {568, 320}, FitPolicy::ShowAll, true},
                      DesignCase{"s960x640", {960, 640}, {480, 320}, FitPolicy::ShowAll, false},
                      DesignCase{"s480x320", {480, 320}, {480, 320}, FitPolicy::ShowAll, false},
                      DesignCase{"s1024x600", {1024, 600}, {1024, 768}, FitPolicy::ShowAll, false},
                      DesignCase{"s1920x1080", {1920, 1080}, {1024, 768}, FitPolicy::ShowAll, false},
                      DesignCase{"s1024x768", {1024, 768}, {1024, 768}, FitPolicy::ShowAll, false},
                      // exact comparison: a hair off, or portrait, is "any other"
                      DesignCase{"s1136_001x640", {1136.001f, 640}, {1024, 768}, FitPolicy::ShowAll, false},
                      DesignCase{"s640x1136", {640, 1136}, {1024, 768}, FitPolicy::ShowAll, false}),
    [](const ::testing::TestParamInfo<DesignCase>& param) { return std::string(param.param.name); });

TEST_F(LaunchTest, AnExistingViewIsUsedUnchanged) {
  director().setView(std::make_unique<engine::HeadlessView>("host window", engine::Size{960, 640}));
  // The size given here counts for nothing: the view already set is 960x640, which leads to
  // 480x320.
  launch({1024, 768});
  EXPECT_EQ(director().getView()->name(), "host window");
  EXPECT_EQ(director().getWinSize(), (engine::Size{480, 320}));
}

TEST_F(LaunchTest, FirstRunWritesTempThenSoundOnEachFlushed) {
  EXPECT_TRUE(Application::create().applicationDidFinishLaunching());
  const auto writes = storeEvents();
  // Exactly four: each set has its own flush, so temp is flushed before the sound entry is
  // written.
  ASSERT_EQ(writes.size(), 4u);
  EXPECT_EQ(writes[0]["op"], "set");
  EXPECT_EQ(writes[0]["key"], "temp");
  EXPECT_EQ(writes[0]["value"], 1);
  EXPECT_EQ(writes[1]["op"], "flush");
  EXPECT_EQ(writes[2]["op"], "set");
  EXPECT_EQ(writes[2]["key"], "is_music_on");
  EXPECT_EQ(writes[2]["value"], true);
  EXPECT_EQ(writes[3]["op"], "flush");

  // What was flushed is on disk.
  engine::Store reread(store().path());
  EXPECT_EQ(reread.getInt(keys::kTemp), 1);
  EXPECT_TRUE(reread.getBool(keys::kIsMusicOn));
}

TEST_F(LaunchTest, SecondRunWritesNothingAndKeepsTheSoundChoice) {
  store().setInt(keys::kTemp, 1);
  store().setBool(keys::kIsMusicOn, false);
  store().flush();
  director().events().clear();

  launch();
  EXPECT_TRUE(storeEvents().empty());
  EXPECT_FALSE(store().getBool(keys::kIsMusicOn, true));
}

TEST_F(LaunchTest, AnyTempOtherThanOneIsAFirstRunAgain) {
  // Only exactly 1 marks a later run. For each value here launch writes temp as 1 and sound as on,
  // over the false stored before.
  for (int temp : {2, 0, -1}) {
    SCOPED_TRACE(temp);
    store().setInt(keys::kTemp, temp);
    store().setBool(keys::kIsMusicOn, false);
    launch();
    EXPECT_EQ(store().getInt(keys::kTemp), 1);
    EXPECT_TRUE(store().getBool(keys::kIsMusicOn, false));
  }
}

// A settings file with one damaged entry: launch keeps every setting that
// still reads well and writes no first-run default over it.
TEST_F(GameTest, ADamagedEntryCostsOnlyThatEntry) {
  // The stored is_music_on is the telling value: a first-run default would turn it to true, so
  // false afterwards shows that nothing was written over it.
  const std::string good = R"("is_music_on": {"type": "bool", "value": false},
      "set_language": {"type": "int", "value": 4}, "no_of_toy_Board": {"type": "int", "value": 2},
      "image_toy_onBoard[1]": {"type": "string", "value": "Board_view_Toy_3.png"},
      "image_toy_onBoard[2]": {"type": "string", "value": "Board_view_Toy_1.png"})";
  // The marker is once a string and once 1e40, which no 32-bit int can hold; in the third row it
  // reads well and another entry is an array where an object belongs.
  const std::pair<const char*, std::string> cases[] = {
      {"the first-run marker of the wrong type", R"("temp": {"type": "string", "value": "1"})"},
      {"the marker unreadable", R"("temp": {"type": "int", "value": 1e40})"},
      {"another entry broken", R"("temp": {"type": "int", "value": 1}, "Is_App_Rated": [true])"},
  };
  for (const auto& [what, damaged] : cases) {
    SCOPED_TRACE(what);
    const std::string path = store().path();
    {
      // The inner block closes the file, so the text is written out before the store opens it.
      std::ofstream out(path, std::ios::trunc);
      out << "{" << damaged << ", " << good << "}";
    }
    store().open(path);
    // Launch keeps a board count higher than the stored one, so the count from the last row must
    // go before the next launch.
    resetGameState();
    launch();
    engine::Store reread(path);
    // Checks both the store in memory and a fresh reading of the file, so the values must also
    // have survived launch's own writing.
    for (engine::Store* s : {&store(), &reread}) {
      EXPECT_EQ(s->getInt(keys::kTemp), 1);
      EXPECT_FALSE(s->getBool(keys::kIsMusicOn, true));
      EXPECT_EQ(s->getInt(keys::kSetLanguage), 4);
      EXPECT_EQ(s->getString(keys::imageToyOnBoard(1)), "Board_view_Toy_3.png");
    }
    EXPECT_EQ(_no_of_toy_Board, 2);
    ASSERT_NE(find<Main_Screen>(), nullptr);
    EXPECT_EQ(find<Main_Screen>()->title()->getTextureName(), "Language_title_4.png");
  }
}

TEST_F(LaunchTest, MusicStartsLoopingWithItsVolumesEvenWithSoundOff) {
  store().setInt(keys::kTemp, 1);
  store().setBool(keys::kIsMusicOn, false);
  director().events().clear();
  launch();

  const auto music = events("music");
  // One event only: the music plays though sound is off. Silence comes later from the settings
  // panel, and with the title screen hidden here the volumes stay at 0.5 and 1.
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music[0]["op"], "play");
  EXPECT_EQ(music[0]["file"], "Humdrift.mp3");
  EXPECT_EQ(music[0]["loop"], true);
  EXPECT_FLOAT_EQ(director().audio().getBackgroundMusicVolume(), 0.5f);
  EXPECT_FLOAT_EQ(director().audio().getEffectsVolume(), 1.0f);
  const auto volumes = events("volume");
  ASSERT_EQ(volumes.size(), 2u);
  EXPECT_EQ(volumes[0]["target"], "music");
  EXPECT_EQ(volumes[1]["target"], "effects");
}

TEST_F(LaunchTest, BackgroundStopsDrawingAndPausesMusic) {
  launch();
  Application::instance()->applicationDidEnterBackground();
  EXPECT_FALSE(director().isAnimating());
  EXPECT_TRUE(director().audio().isMusicPaused());
  EXPECT_EQ(events("music").back()["op"], "pause");
}

TEST_F(LaunchTest, ForegroundResumesMusicOnlyWhenSoundIsOn) {
  for (bool soundOn : {true, false}) {
    SCOPED_TRACE(soundOn);
    launch();
    // Set after launch, since the choice is read when the game comes back to the foreground.
    store().setBool(keys::kIsMusicOn, soundOn);
    Application::instance()->applicationDidEnterBackground();
    Application::instance()->applicationWillEnterForeground();
    EXPECT_TRUE(director().isAnimating());
    EXPECT_EQ(director().audio().isMusicPaused(), !soundOn);
    EXPECT_EQ(events("music").back()["op"], soundOn ? "resume" : "pause");
  }
}

TEST_F(LaunchTest, FirstSceneIsTheEarliestScreenThatExists) {
  struct Case {
    bool main, characterSelect, hub;
    const char* expected;
  };
  const Case cases[] = {
      {true, true, true, "Main_Screen"},
      {false, true, true, "Level_Screen"},
      {false, false, true, "Train_view"},
      {false, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // A reset director has no scene left from the row before, and it needs the services and the
    // store given to it again.
    engine::Director::reset();
    services_.install(PLUMTODDLE_ASSET_DIR);
    director().setStore(store_.get());
    // nullptr hides a screen and a stub shows it. These take the place of the fixture's own hiding
    // during one pass of the loop.
    ScopedScene main("Main_Screen", c.main ? &StubScreen<"Main_Screen">::createScene : nullptr);
    ScopedScene select("Level_Screen", c.characterSelect ? &StubScreen<"Level_Screen">::createScene : nullptr);
    ScopedScene hub("Train_view", c.hub ? &StubScreen<"Train_view">::createScene : nullptr);
    // Launch reports success even when no candidate exists; then no scene runs and the name is
    // empty.
    EXPECT_TRUE(Application::create().applicationDidFinishLaunching());
    EXPECT_EQ(sceneName(), c.expected);
  }
}

// The host makes its activity anew and calls the start-up entry again: the
// play goes on where it was (a new process starts afresh; tests reset).
TEST_F(GameTest, ASecondStartUpKeepsTheGameWideState) {
  level_stack = 7;
  level_no = 3;
  train_toy = 4;
  is_trainview_complete = true;
  wagon_set_no[2] = 9;
  Character_no = 2;
  isiphone5 = true;
  pattern_no_makepair = 5;
  _no_of_toy_Board = 3;

  Application::create();
  EXPECT_NE(Application::instance(), nullptr);
  launch();
  // Character_no and isiphone5 are not compared, because launch sets isiphone5 from the screen
  // size and the title screen draws Character_no anew.
  EXPECT_EQ(level_stack, 7);
  EXPECT_EQ(level_no, 3);
  EXPECT_EQ(train_toy, 4);
  EXPECT_TRUE(is_trainview_complete);
  EXPECT_EQ(wagon_set_no[2], 9);
  EXPECT_EQ(pattern_no_makepair, 5);
  EXPECT_EQ(_no_of_toy_Board, 3);

  resetGameState();
  EXPECT_EQ(level_stack, 1);
  EXPECT_EQ(train_toy, 0);
  EXPECT_EQ(_no_of_toy_Board, 0);
}

// The stored board count is read at launch, within the toys actually
// stored: a count over them is never a full board that keeps no more toys.
TEST_F(GameTest, LaunchRestoresTheBoardCountWithinTheToysStored) {
  // The stored value has three states: nothing, an int32_t, or a string, which is the wrong type.
  // The before field is the count the run already holds at launch.
  struct Case {
    const char* what;
    std::optional<std::variant<int32_t, std::string>> stored;
    int toys;  // board toys 1..toys stored
    int32_t before, expected;
  };
  // The result is the stored count held between 0 and the toys present, unless the run's own count
  // is higher: 2147483647 with 3 toys gives 3, -5 gives 0, and 2 against a running 4 leaves 4.
  const Case cases[] = {
      {"absent (an older settings file)", std::nullopt, 0, 0, 0},
      {"stored", int32_t{12}, 12, 0, 12},
      {"over the toys stored", int32_t{2147483647}, 3, 0, 3},
      {"over the capacity", int32_t{1'000'000}, kBoardToyCapacity, 0, kBoardToyCapacity},
      {"negative", int32_t{-5}, 2, 0, 0},
      {"of another type", std::string("12"), 12, 0, 0},
      {"lower than this run's own count", int32_t{2}, 2, 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the count and every possible toy, or the 12 toys of one row would still be there for
    // the next.
    store().remove(keys::kNoOfToyBoard);
    for (int k = 1; k <= kBoardToyCapacity; ++k) store().remove(keys::imageToyOnBoard(k));
    for (int k = 1; k <= c.toys; ++k) store().setString(keys::imageToyOnBoard(k), "Board_view_Toy_1.png");
    // get_if gives null when the variant holds the other type, so at most one of the two writes
    // happens, and none for an absent count.
    if (auto* n = c.stored ? std::get_if<int32_t>(&*c.stored) : nullptr) store().setInt(keys::kNoOfToyBoard, *n);
    if (auto* t = c.stored ? std::get_if<std::string>(&*c.stored) : nullptr) store().setString(keys::kNoOfToyBoard, *t);
    _no_of_toy_Board = c.before;
    launch();
    EXPECT_EQ(_no_of_toy_Board, c.expected);
  }
}

TEST(TrainToy, AdvanceWrapsFromFourToOne) {
  // 0 is the value of a fresh run and goes to 1; after that the number runs 1, 2, 3, 4 and back to
  // 1.
  const std::pair<int, int> cases[] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 1}};
  for (auto [from, to] : cases) EXPECT_EQ(advanceTrainToy(from), to) << from;
}

TEST(SettingsKeys, TheGameKnowsItsOwnKeys) {
  // Indices start at 1 and their upper end is included: image_toy_no goes to 4, toy_onBoard_X to
  // 1000.
  for (const char* key : {"temp", "is_music_on", "set_language", "Is_App_Rated", "no_of_toy_Board", "analytics_on",
                          "image_toy_no[4]", "image_toy_onBoard[1]", "toy_onBoard_X[1000]", "toy_onBoard_Y[17]"})
    EXPECT_TRUE(keys::isGameKey(key)) << key;
  // The index must be a plain decimal within its range and properly closed, so a 0, a padded 01,
  // an empty pair of brackets and a missing closing bracket are all refused.
  for (const char* key : {"", "tempo", "image_toy_no[5]", "image_toy_no[0]", "image_toy_onBoard[1001]",
                          "image_toy_onBoard[01]", "toy_onBoard_X[-1]", "toy_onBoard_Y[]", "toy_onBoard_Y[1", "j12"})
    EXPECT_FALSE(keys::isGameKey(key)) << key;
}

TEST(SettingsKeys, IndexedKeysAreFormattedWithTheDecimalNumber) {
  EXPECT_EQ(keys::imageToyNo(3), "image_toy_no[3]");
  EXPECT_EQ(keys::imageToyOnBoard(12), "image_toy_onBoard[12]");
  EXPECT_EQ(keys::toyOnBoardX(1), "toy_onBoard_X[1]");
  EXPECT_EQ(keys::toyOnBoardY(2), "toy_onBoard_Y[2]");
}

}  // namespace
}  // namespace plumtoddle::testing
