// Help for a child who is stuck, in each of the six learning games: a wrong
// touch sounds the soft try-again and changes nothing; the second wrong touch
// in a row says the question again; a quiet spell of 8 s after the last voice
// says it again with a pulse of the title box, only every 20 s after three
// times; none of it during a transition or once the game is answered.
#include <algorithm>

#include "engine/audio.h"
#include "engine/scene_describe.h"
#include "engine/sprite.h"
#include "game/minigames/frame.h"
#include "game/shell/game_state.h"
#include "game/shell/scene_factory.h"
#include "tests/game/minigame_solver.h"
#include "tests/game/minigame_test_support.h"

namespace plumtoddle::testing {
namespace {

// How a game is answered wrongly.
enum class Wrong {
  TapPicture,     // touch an item that is not the one asked for
  CountedAgain,   // touch a toy that has been counted already
  DropOnAnother,  // bring piece 1 to piece 2's blank
};

struct HelpCase {
  const char* game;
  std::vector<uint32_t> draws;
  const char* prompt;  // the question's clip
  Wrong wrong;
  const char* wrongPicture;  // TapPicture / CountedAgain: the picture touched
};

const HelpCase kGames[] = {
    {"Correct_Color", {2}, "Prompt_Correct_Color_3.mp3", Wrong::TapPicture, "Correct_Color_1.png"},
    {"Correct_shape", {4}, "Prompt_Correct_shape_5.mp3", Wrong::TapPicture, "Correct_shape_1.png"},
    {"Bigger_smaller", {1, 0}, "Prompt_Bigger_smaller_2.mp3", Wrong::TapPicture, "Bigger_Toy_2.png"},
    {"StartWith_Latter", {2}, "Prompt_StartWith_Latter_3.mp3", Wrong::TapPicture, "Start_with_latter_Toy_1.png"},
    {"Count_toys", {0}, "Prompt_Count_toys.mp3", Wrong::CountedAgain, "Toy_Count_1.png"},
    {"Make_Pair", {}, "Prompt_Make_Pair.mp3", Wrong::DropOnAnother, nullptr},
};

// The question is said at 0.5 s and lasts 2 s (the headless voices' length).
constexpr double kFirstQuestionEnds = MiniGameFrame::kPromptSettleSeconds + engine::Audio::kUnknownVoiceSeconds;

class HelpTest : public MiniGameTest {
 protected:
  void openCase(const HelpCase& c) {
    train_toy = 0;
    openGame(c.game, c.draws);
    opened_ = now();
    if (c.wrong == Wrong::CountedAgain) {  // one toy counted, so that it can be touched again
      tapOn(sprite(c.wrongPicture));
      wait(1.2);
    }
  }
  void wrongTouch(const HelpCase& c) {
    if (c.wrong == Wrong::DropOnAnother) {
      const engine::Vec2 from = centre(sprite("Makepair_pattern_1_Color_1.png"));
      const engine::Vec2 to = centre(sprite("Makepair_pattern_1_Blank_2.png"));
      drag(from.x, from.y, to.x, to.y, 0.3);
    } else {
      tapOn(sprite(c.wrongPicture));
    }
    step();
  }
  // Plays the game to its end with the solver's moves.
  void solve() {
    for (int round = 0; round < 12 && sceneName() == gameName_; ++round) {
      const auto moves = solveMiniGame(describe());
      if (moves.empty()) break;
      for (const SolverMove& m : moves) perform(m);
    }
  }
  static nlohmann::json describe() { return engine::describeRunningScene(); }
  float titleScale() { return sprite("Correct_shape_Name_box.png")->getScaleX(); }
  MiniGameFrame* frame() { return dynamic_cast<MiniGameFrame*>(gameLayer()); }

  double opened_ = 0;
  std::string gameName_;
};

TEST_F(HelpTest, AWrongTouchSoundsSoftlyAndTheSecondInARowAsksAgain) {
  for (const HelpCase& c : kGames) {
    SCOPED_TRACE(c.game);
    openCase(c);
    runUntil(opened_ + kFirstQuestionEnds + 0.5);  // the first question has ended
    const int asked = effectCount(c.prompt), soft = effectCount(StuckHelp::kTryAgainSound);
    const int toys = train_toy;

    wrongTouch(c);
    EXPECT_EQ(effectCount(StuckHelp::kTryAgainSound), soft + 1) << "the soft sound";
    wait(1.0);
    EXPECT_EQ(effectCount(c.prompt), asked) << "not yet the question";

    wrongTouch(c);
    EXPECT_EQ(effectCount(StuckHelp::kTryAgainSound), soft + 2);
    EXPECT_EQ(effectCount(c.prompt), asked) << "the question waits for the soft sound";
    wait(StuckHelp::kQuestionAfterTryAgain + 0.05);
    EXPECT_EQ(effectCount(c.prompt), asked + 1) << "the second wrong touch in a row asks again";

    // Nothing of the game changed: no toy, no celebration, input on, the
    // same scene.
    EXPECT_EQ(train_toy, toys);
    EXPECT_TRUE(director().isInputEnabled());
    EXPECT_EQ(sceneName(), c.game);

    // A right answer between two wrong touches breaks the row.
    if (c.wrong == Wrong::TapPicture) continue;  // a right touch would end these games
    wait(2.5);
    const auto moves = solveMiniGame(describe());
    ASSERT_FALSE(moves.empty());
    wrongTouch(c);
    perform(moves.front());
    wait(2.5);  // the voices of the right answer end
    const int before = effectCount(c.prompt);
    wrongTouch(c);
    wait(1.0);
    EXPECT_EQ(effectCount(c.prompt), before) << "a right answer in between: the first of a new row";
  }
}

TEST_F(HelpTest, AQuietChildHearsTheQuestionAgainWithAPulseAndLessOftenAfterThreeTimes) {
  for (const HelpCase& c : kGames) {
    SCOPED_TRACE(c.game);
    openCase(c);
    gameName_ = c.game;
    runUntil(std::max(now(), opened_ + MiniGameFrame::kPromptSettleSeconds + 0.05));  // the first question
    const int asked = effectCount(c.prompt);
    // The quiet time counts from the end of the last voice: the first
    // question, or the counted toy's number.
    const double quietFrom =
        c.wrong == Wrong::CountedAgain ? opened_ + engine::Audio::kUnknownVoiceSeconds : opened_ + kFirstQuestionEnds;
    const float scale = titleScale();
    runUntil(quietFrom + StuckHelp::kIdleSeconds - 0.1);
    EXPECT_EQ(effectCount(c.prompt), asked);
    runUntil(quietFrom + StuckHelp::kIdleSeconds + 0.05);
    EXPECT_EQ(effectCount(c.prompt), asked + 1) << "8 s of quiet";
    wait(0.2);
    EXPECT_GT(titleScale(), scale * 1.04f) << "the title box swells";
    wait(0.5);
    EXPECT_FLOAT_EQ(titleScale(), scale) << "and settles back";

    // Each repeat speaks for 2 s; the second and third follow 8 s after it.
    const double voice = engine::Audio::kUnknownVoiceSeconds;
    double next = quietFrom + StuckHelp::kIdleSeconds + voice + StuckHelp::kIdleSeconds;
    runUntil(next + 0.05);
    EXPECT_EQ(effectCount(c.prompt), asked + 2);
    next += voice + StuckHelp::kIdleSeconds;
    runUntil(next + 0.05);
    EXPECT_EQ(effectCount(c.prompt), asked + 3);
    next += voice + StuckHelp::kLateIdleSeconds;
    runUntil(next - 0.5);
    EXPECT_EQ(effectCount(c.prompt), asked + 3) << "after three: not at 8 s";
    runUntil(next + 0.05);
    EXPECT_EQ(effectCount(c.prompt), asked + 4) << "but at 20 s";

    // A touch anywhere shows the child is there: 8 s again.
    wait(voice + 1.0);
    tap(900, 100);
    step();
    const double touched = now();
    runUntil(touched + StuckHelp::kIdleSeconds + 0.05);
    EXPECT_EQ(effectCount(c.prompt), asked + 5);
    EXPECT_EQ(sceneName(), c.game);
  }
}

TEST_F(HelpTest, NothingOnceTheGameIsAnswered) {
  for (const HelpCase& c : kGames) {
    SCOPED_TRACE(c.game);
    train_toy = 3;  // the next toy fills wagon 4: the train drives off and the scene stays 6 s
    openGame(c.game, c.draws);
    gameName_ = c.game;
    runUntil(now() + kFirstQuestionEnds + 0.5);
    solve();
    ASSERT_TRUE(frame() && frame()->help().isAnswered());
    const int asked = effectCount(c.prompt), soft = effectCount(StuckHelp::kTryAgainSound);
    // Input is on again while the train drives off; the items are closed.
    ASSERT_TRUE(director().isInputEnabled());
    if (c.wrong != Wrong::DropOnAnother) tapOn(sprite(c.wrongPicture));
    wait(4.0);
    EXPECT_EQ(effectCount(c.prompt), asked);
    EXPECT_EQ(effectCount(StuckHelp::kTryAgainSound), soft);
  }
}

TEST_F(HelpTest, NotDuringATransition) {
  open("Level_Screen");
  step();
  queueRandom({0});
  ASSERT_TRUE(openScene("Count_toys", engine::TransitionType::Fade, 12.0));
  step(2);
  const double start = now();
  runUntil(start + 11.9);
  EXPECT_EQ(effectCount("Prompt_Count_toys.mp3"), 0) << "neither the question nor its repeat while scenes change";
  runUntil(start + 12.0 + kFirstQuestionEnds + StuckHelp::kIdleSeconds - 0.2);
  EXPECT_EQ(effectCount("Prompt_Count_toys.mp3"), 1);
  runUntil(start + 12.0 + kFirstQuestionEnds + StuckHelp::kIdleSeconds + 0.1);
  EXPECT_EQ(effectCount("Prompt_Count_toys.mp3"), 2);
}

}  // namespace
}  // namespace plumtoddle::testing
