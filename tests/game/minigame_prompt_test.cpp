// Spoken questions: each game says its question once when its scene has
// settled and again on a touch of the title box (which answers nothing), in
// the game's language, never with sound off or during a transition; the
// music ducks under it; the first-letter game's big letter agrees with its
// right toy in every language.
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/store.h"
#include "game/minigames/startwith_latter.h"
#include "game/parts/translations.h"
#include "game/shell/game_state.h"
#include "game/shell/scene_registry.h"
#include "game/shell/settings_keys.h"
#include "tests/game/minigame_test_support.h"
#include "tests/support/stage_games.h"

namespace plumtoddle::testing {
namespace {

struct PromptCase {
  const char* game;
  std::vector<uint32_t> draws;  // the first draws; the seeded generator does the rest
  const char* file;
};

const PromptCase kGames[] = {
    {"Count_toys", {0}, "Prompt_Count_toys.mp3"},
    {"Make_Pair", {}, "Prompt_Make_Pair.mp3"},
    {"Correct_Color", {2}, "Prompt_Correct_Color_3.mp3"},        // (2 & 7) + 1
    {"Correct_shape", {4}, "Prompt_Correct_shape_5.mp3"},        // (4 mod 9) + 1
    {"Bigger_smaller", {1}, "Prompt_Bigger_smaller_2.mp3"},      // mode (1 & 1) + 1: the bigger toy
    {"StartWith_Latter", {2}, "Prompt_StartWith_Latter_3.mp3"},  // (2 mod 3) + 1
};

// A game added to the stage table fails here until it has its row.
TEST(PromptCases, CoverEveryLearningGameOfTheStageTable) {
  for (const std::string& game : stageTableGames())
    EXPECT_TRUE(std::any_of(std::begin(kGames), std::end(kGames), [&](const PromptCase& c) { return c.game == game; }))
        << "no prompt case for " << game;
}

class PromptTest : public MiniGameTest {
 protected:
  int said(const std::string& file) { return effectCount(file); }
  void touchTitle() {
    tap(512, 700);
    step();
  }
};

TEST_F(PromptTest, SaidOnceWhenSettledAndAgainOnATitleTouchThatAnswersNothing) {
  for (const PromptCase& c : kGames) {
    SCOPED_TRACE(c.game);
    train_toy = 0;
    openGame(c.game, c.draws);
    const double start = now();
    runUntil(start + MiniGameFrame::kPromptSettleSeconds - 0.1);
    EXPECT_EQ(said(c.file), 0) << "not before the scene has settled";
    runUntil(start + MiniGameFrame::kPromptSettleSeconds + 0.05);
    EXPECT_EQ(said(c.file), 1);
    runUntil(start + 5.0);
    EXPECT_EQ(said(c.file), 1) << "once";

    const size_t particles = events("particles").size();
    touchTitle();
    EXPECT_EQ(said(c.file), 2) << "again on a touch of the title";
    touchTitle();
    EXPECT_EQ(said(c.file), 2) << "not over itself while it speaks";
    EXPECT_EQ(events("particles").size(), particles) << "the title answers nothing";
    EXPECT_TRUE(director().isInputEnabled());
    EXPECT_EQ(train_toy, 0);
    EXPECT_EQ(sceneName(), c.game);
  }
}

TEST_F(PromptTest, NeverSaidWithSoundOff) {
  store().setBool(keys::kIsMusicOn, false);
  for (const PromptCase& c : kGames) {
    SCOPED_TRACE(c.game);
    openGame(c.game, c.draws);
    wait(1.0);
    touchTitle();
    wait(3.0);
    touchTitle();
    EXPECT_EQ(said(c.file), 0);
  }
}

TEST_F(PromptTest, NotDuringATransitionButOnceItHasEnded) {
  open("Level_Screen");
  step();
  queueRandom({0});
  ASSERT_TRUE(openScene("Count_toys", engine::TransitionType::Fade, 2.0));
  step(2);
  ASSERT_TRUE(director().isInTransition());
  const double start = now();
  runUntil(start + 1.9);
  EXPECT_EQ(said("Prompt_Count_toys.mp3"), 0);
  tap(512, 700);  // input is off while the scenes change
  step();
  EXPECT_EQ(said("Prompt_Count_toys.mp3"), 0);
  runUntil(start + 2.0 + MiniGameFrame::kPromptSettleSeconds + 0.1);
  EXPECT_FALSE(director().isInTransition());
  EXPECT_EQ(said("Prompt_Count_toys.mp3"), 1);
}

TEST_F(PromptTest, TheMusicDucksUnderTheQuestionAndComesBack) {
  openGame("Count_toys", {0});
  const double start = now();
  EXPECT_FLOAT_EQ(director().audio().musicDuck(), 1.0f);
  runUntil(start + MiniGameFrame::kPromptSettleSeconds + engine::Audio::kDuckFadeSeconds + 0.05);
  EXPECT_FLOAT_EQ(director().audio().musicDuck(), engine::Audio::kDuckLevel);
  runUntil(start + MiniGameFrame::kPromptSettleSeconds + engine::Audio::kUnknownVoiceSeconds +
           engine::Audio::kRestoreFadeSeconds + 0.05);
  EXPECT_FLOAT_EQ(director().audio().musicDuck(), 1.0f);
}

TEST_F(PromptTest, OnlyARightAnswersCelebrationCutsIt) {
  openGame("Correct_Color", {2});
  wait(MiniGameFrame::kPromptSettleSeconds + 0.05);
  auto* frame = dynamic_cast<MiniGameFrame*>(gameLayer());
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(frame->prompt().isSpeaking());
  tapOn(sprite("Correct_Color_1.png"));  // a wrong picture: a wobble, no sound
  EXPECT_TRUE(frame->prompt().isSpeaking());
  tapOn(sprite("Correct_Color_3.png"));
  EXPECT_FALSE(frame->prompt().isSpeaking());
}

// ---- languages

std::atomic<int> gFallbackLines{0};
void countFallbacks(const std::string& line) {
  if (line.find("version of") != std::string::npos) ++gFallbackLines;
}

// The real assets of the default folder, linked into a folder of its own,
// with a French version of the counting question as the only translation.
class LanguageTest : public PromptTest {
 protected:
  void SetUp() override {
    PromptTest::SetUp();
    folder_ = tempDir_ / "assets";
    std::filesystem::create_directories(folder_ / "fr");
    for (const auto& e : std::filesystem::directory_iterator(PLUMTODDLE_ASSET_DIR)) {
      // the language folders are this fixture's own: French with the one file below, no other
      if (e.is_directory() && e.path().filename() != "2x") continue;
      std::filesystem::create_symlink(e.path(), folder_ / e.path().filename());
    }
    std::filesystem::copy_file(folder_ / "Count_1.mp3", folder_ / "fr" / "Prompt_Count_toys.mp3");
    director().assets().setRoot(folder_.string());
    gFallbackLines = 0;
    engine::setLogSink(&countFallbacks);
  }
  void TearDown() override {
    engine::setLogSink(nullptr);
    PromptTest::TearDown();
  }
  std::filesystem::path folder_;
};

TEST_F(LanguageTest, StoredThenDeviceThenEnglishAndAMissingFileFallsBackLoggedOnce) {
  struct Case {
    int stored;
    const char* device;
    const char* code;
    const char* title;
    bool ownFile;
  };
  const Case cases[] = {
      {4, "en", "fr", "Comptons les jouets", true}, {0, "fr_FR", "fr", "Comptons les jouets", true},
      {0, "hi", "hi", "चलो खिलौने गिनें", false},    // the device's Hindi counts for the game
      {0, "pt", "en", "Count The Toys", false},   // a language the game does not speak
      {99, "pt", "en", "Count The Toys", false},  // a stored value out of range
      {1, "fr", "ar", "هيّا نعدّ الألعاب!", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " from " + std::to_string(c.stored) + "/" + c.device);
    store().setInt(keys::kSetLanguage, c.stored);
    setDeviceLanguage(c.device);
    openGame("Count_toys", {0});
    EXPECT_EQ(director().assets().language(), c.code);
    EXPECT_EQ(title()->getString(), c.title);
    const std::string own = (folder_ / c.code / "Prompt_Count_toys.mp3").string();
    const std::string english = (folder_ / "Prompt_Count_toys.mp3").string();
    EXPECT_EQ(director().assets().resolve("Prompt_Count_toys.mp3"), c.ownFile ? own : english);
  }
  const int logged = gFallbackLines;
  EXPECT_GE(logged, 1);
  store().setInt(keys::kSetLanguage, 6);
  openGame("Count_toys", {0});
  wait(1.0);
  EXPECT_EQ(gFallbackLines, logged) << "each missing file is logged once";
}

// The title screen sets the language too, so the praise and counting of the
// screens before the first game already speak it.
TEST_F(LanguageTest, TheTitleScreenSetsTheLanguageForEveryVoiceAfterIt) {
  std::filesystem::copy_file(folder_ / "good.mp3", folder_ / "fr" / "good.mp3");
  store().setInt(keys::kSetLanguage, 4);
  open("Main_Screen");
  EXPECT_EQ(director().assets().language(), "fr");
  EXPECT_EQ(director().assets().resolve("good.mp3"), (folder_ / "fr" / "good.mp3").string());
  EXPECT_EQ(director().assets().resolve("Tap.mp3"), (folder_ / "Tap.mp3").string()) << "not a spoken file";
}

// The letter shown, the letter said and the question all name the right
// toy's first letter, in every language, wherever the toy stands.
TEST_F(PromptTest, TheBigLetterAgreesWithTheRightToyInEveryLanguage) {
  const Translations& table = Translations::current();
  for (int language = 1; language <= kLanguages; ++language) {
    const std::string code = languageCode(language);
    for (int letter = 1; letter <= StartWith_Latter::kToys; ++letter) {
      SCOPED_TRACE(code + " letter " + std::to_string(letter));
      store().setInt(keys::kSetLanguage, language);
      train_toy = 0;
      openGame("StartWith_Latter", {static_cast<uint32_t>(letter - 1), 2, 0, 1});
      auto* game = dynamic_cast<StartWith_Latter*>(gameLayer());
      ASSERT_NE(game, nullptr);
      const std::string shown = table.shown("Letter_" + std::to_string(letter), code);
      ASSERT_FALSE(shown.empty());
      ASSERT_NE(game->bigLetter(), nullptr);
      EXPECT_EQ(game->bigLetter()->getString(), shown);
      EXPECT_NE(title()->getString().find(shown), std::string::npos) << title()->getString();

      // The letter never stands over a toy.
      const engine::Rect letterBox = game->bigLetter()->getParent()->getBoundingBox();
      for (int t = 1; t <= 3; ++t)
        EXPECT_FALSE(
            letterBox.intersectsRect(sprite("Start_with_latter_Toy_" + std::to_string(t) + ".png")->getBoundingBox()));

      wait(MiniGameFrame::kPromptSettleSeconds + engine::Audio::kUnknownVoiceSeconds + 0.1);
      tapOn(game->bigLetter()->getParent());
      EXPECT_EQ(said("Letter_" + std::to_string(letter) + ".mp3"), 1);
      tapOn(sprite("Start_with_latter_Toy_" + std::to_string(letter) + ".png"));
      EXPECT_EQ(train_toy, 1) << "the toy of that letter is the right one";
      director().events().clear();
    }
  }
}

}  // namespace
}  // namespace plumtoddle::testing
