// The parental gate: its sums, a random tapper's pass rate, every button
// that leaves the game behind it, the lock-out after three wrong answers and
// the word for the grown-up where a button leads nowhere.
#include <random>

#include "engine/random.h"
#include "game/parts/grownup_notice.h"
#include "game/parts/translations.h"
#include "game/screens/baby_setting_panel.h"
#include "game/screens/main_screen.h"
#include "game/screens/parents_corner.h"
#include "game/shell/config.h"
#include "game/shell/settings_keys.h"
#include "tests/game/screens_test_support.h"

namespace plumtoddle::testing {
namespace {

using Tag = Baby_setting_panel::Tag;

TEST(GateChallengeTest, EverySumHasATwoDigitAnswerWhoseDigitsAreOnFourDifferentKeys) {
  engine::SeededRandom random(7);
  for (int round = 0; round < 2000; ++round) {
    GateChallenge c([&] { return random.next(); });
    for (int sum = 1; sum <= GateChallenge::kSums; ++sum) {
      ASSERT_EQ(c.sumNumber(), sum);
      EXPECT_GE(c.a(), 1);
      EXPECT_LE(c.a(), 9);
      EXPECT_GE(c.b(), 1);
      EXPECT_LE(c.b(), 9);
      ASSERT_GE(c.answer(), 10);
      std::set<int> keys(c.keys().begin(), c.keys().end());
      EXPECT_EQ(keys.size(), 4u);
      for (char d : std::to_string(c.answer())) ASSERT_TRUE(keys.count(d - '0')) << c.answer();
      // The grown-up's taps.
      const std::string digits = std::to_string(c.answer());
      for (size_t i = 0; i < digits.size(); ++i) {
        const auto key = std::find(c.keys().begin(), c.keys().end(), digits[i] - '0') - c.keys().begin();
        const auto outcome = c.tap(static_cast<int>(key));
        const bool last = i + 1 == digits.size();
        EXPECT_EQ(outcome, !last                         ? GateChallenge::Outcome::Digit
                           : sum == GateChallenge::kSums ? GateChallenge::Outcome::Passed
                                                         : GateChallenge::Outcome::NextSum);
      }
    }
    EXPECT_EQ(c.tap(0), GateChallenge::Outcome::Wrong);  // nothing after the end
  }
}

// A try is what a child tapping at random gets before the gate locks: up to
// three attempts (a wrong digit ends one; the gate is opened anew).
TEST(GateChallengeTest, ARandomTapperPassesAtMostOnceInAHundredTries) {
  int passes = 0, attempts = 0;
  constexpr int kTries = 10000;
  for (int seed = 1; seed <= kTries; ++seed) {
    engine::SeededRandom game(static_cast<uint64_t>(seed));
    std::mt19937 child(static_cast<uint32_t>(seed) * 2654435761u);
    bool passed = false;
    for (int attempt = 0; attempt < ParentalGate::kWrongAnswersToLock && !passed; ++attempt) {
      ++attempts;
      GateChallenge c([&] { return game.next(); });
      for (;;) {
        const auto outcome = c.tap(static_cast<int>(child() % GateChallenge::kKeys));
        passed = outcome == GateChallenge::Outcome::Passed;
        if (passed || outcome == GateChallenge::Outcome::Wrong) break;
      }
    }
    passes += passed;
  }
  // Expected: one attempt in 4^6, about 7 of these 10,000 tries; the bound
  // is one in a hundred. Some pass: the gate is a question, not a wall.
  EXPECT_LE(passes, kTries / 100) << attempts << " attempts";
  EXPECT_GT(passes, 0);
}

class ParentalGateTest : public ScreensTest {
 protected:
  // The title with its panel open and unlocked.
  Main_Screen* title() {
    open("Main_Screen");
    waitUntil(3.0);
    return find<Main_Screen>();
  }
  Baby_setting_panel* panel() { return find<Main_Screen>()->settingPanel(); }
  // What a grown-up's button did: host calls and opened addresses so far.
  int leftTheGame() {
    return hostCalls("rateUs") + hostCalls("moreGames") + hostCalls("shareApp") +
           static_cast<int>(events("url").size()) + (find<ParentsCorner>() ? 1 : 0);
  }
  void press(int which) {
    if (which == 0)
      tapOn(find<Main_Screen>()->privacyButton());
    else
      tapOn(panel()->button(which));
  }
};

TEST_F(ParentalGateTest, EveryButtonThatLeavesTheGameWaitsForTheGate) {
  struct Case {
    int button;  // 0: the title's privacy button, else a panel tag
    std::string what;
  };
  for (const Case& c : {Case{0, "url"}, Case{Tag::kRate, "rateUs"}, Case{Tag::kMore, "moreGames"},
                        Case{Tag::kShare, "shareApp"}, Case{Tag::kParents, "corner"}}) {
    SCOPED_TRACE(c.what);
    SetUp();
    title();
    press(c.button);
    ASSERT_NE(gate(), nullptr);
    EXPECT_EQ(gate()->getParent(), scene());
    wait(2.0);
    EXPECT_EQ(leftTheGame(), 0);
    // A touch beneath the gate (the play button) starts nothing.
    tapOn(find<Main_Screen>()->playButton());
    step(2);
    EXPECT_EQ(sceneName(), "Main_Screen");
    EXPECT_TRUE(sceneChanges().size() == 1u);

    answerGate();
    EXPECT_EQ(gate(), nullptr);
    EXPECT_EQ(leftTheGame(), 1);
    if (c.what == "url") {
      EXPECT_EQ(events("url")[0]["url"], config::privacyPolicyUrl());
    } else if (c.what != "corner") {
      EXPECT_EQ(hostCalls(c.what), 1);
    }
    EXPECT_EQ(find<GrownupNotice>(), nullptr);  // the host has its addresses
    TearDown();
  }
  SetUp();
}

TEST_F(ParentalGateTest, TheQuestionIsWrittenInWordsInTheGamesLanguage) {
  store().setInt(keys::kSetLanguage, 5);  // German
  title();
  press(Tag::kRate);
  ASSERT_NE(gate(), nullptr);
  const GateChallenge& c = gate()->challenge();
  const Translations& t = Translations::current();
  const std::string expected = "Wie viel ist " + t.label("gate_number_" + std::to_string(c.a()), "de") + " plus " +
                               t.label("gate_number_" + std::to_string(c.b()), "de") + "?";
  bool shown = false;
  for (engine::Node* n : gate()->getChildren())
    if (auto* text = dynamic_cast<GrownupText*>(n)) shown |= text->getString() == expected;
  EXPECT_TRUE(shown) << expected;
  EXPECT_EQ(expected.find_first_of("0123456789"), std::string::npos);
}

TEST_F(ParentalGateTest, AWrongDigitClosesItAndTheThirdWrongAnswerLocksItForAMinute) {
  title();
  for (int wrong = 1; wrong <= 2; ++wrong) {
    press(Tag::kShare);
    answerGateWrong();
    EXPECT_EQ(gate(), nullptr) << wrong;
    EXPECT_EQ(find<GrownupNotice>(), nullptr);
    wait(1.0);  // the panel's press lock
  }
  press(Tag::kShare);
  answerGateWrong();
  EXPECT_EQ(gate(), nullptr);
  ASSERT_NE(find<GrownupNotice>(), nullptr);
  EXPECT_NE(showing(ParentalGate::kLockedPicture), nullptr);
  const double lockedAt = director().getTime();
  wait(1.5);
  tap(100, 100);  // any touch closes the notice once it has been read
  step();
  EXPECT_EQ(find<GrownupNotice>(), nullptr);

  // Locked: the button says so and asks nothing.
  waitUntil(lockedAt + 59.0);
  press(Tag::kShare);
  EXPECT_EQ(gate(), nullptr);
  EXPECT_NE(find<GrownupNotice>(), nullptr);
  EXPECT_EQ(hostCalls("shareApp"), 0);
  waitUntil(lockedAt + 60.5);
  tap(100, 100);
  step();

  // A minute later it asks again, and passes.
  press(Tag::kShare);
  ASSERT_NE(gate(), nullptr);
  answerGate();
  EXPECT_EQ(hostCalls("shareApp"), 1);
}

TEST_F(ParentalGateTest, PastTheGateAButtonThatLeadsNowhereSaysSoWithItsPicture) {
  host_.opensLinks = false;
  title();
  press(Tag::kMore);
  answerGate();
  // The host is still asked (it logs that no address is set).
  EXPECT_EQ(hostCalls("moreGames"), 1);
  ASSERT_NE(find<GrownupNotice>(), nullptr);
  EXPECT_NE(findShowing(find<GrownupNotice>(), "Setting_More.png"), nullptr);
  bool said = false;
  for (engine::Node* n : find<GrownupNotice>()->getChildren())
    if (auto* text = dynamic_cast<GrownupText*>(n)) said |= text->getString() == gameLabel("link_none");
  EXPECT_TRUE(said);
}

}  // namespace
}  // namespace plumtoddle::testing
