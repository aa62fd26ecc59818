// The language popup over the title screen: what can be pressed when, the
// stored choice and the rebuilt title screen, the background that catches
// every touch and the close button.
#include "game/screens/baby_setting_panel.h"
#include "game/screens/language_selection.h"
#include "game/screens/main_screen.h"
#include "game/shell/settings_keys.h"
#include "tests/game/screens_test_support.h"

namespace plumtoddle::testing {
namespace {

class LanguageSelectionTest : public ScreensTest {
 protected:
  // The title screen once it takes every touch, with the popup just added.
  LanguageSelection* openPopup() {
    // The popup can only be opened by a real tap, so the title screen must first be past its own
    // input delay. All popup times in these tests count from opened_, which is read after that
    // tap.
    open("Main_Screen");
    main_ = find<Main_Screen>();
    waitUntil(3.0);
    tapOn(main_->languageButton());
    opened_ = director().getTime();
    auto* popup = find<LanguageSelection>();
    // A fatal assertion cannot be used in a function that returns a value, so a missing popup is
    // recorded and null is returned.
    EXPECT_NE(popup, nullptr);
    return popup;
  }
  int languageWrites() {
    int n = 0;
    // Each comparison adds 0 or 1; flushes and writes of other keys do not count.
    for (const auto& e : events("store")) n += e["op"] == "set" && e["key"] == keys::kSetLanguage;
    return n;
  }

  // After a language choice this still holds the old screen's address, so it may only be compared
  // with the rebuilt one, not followed.
  Main_Screen* main_ = nullptr;
  double opened_ = 0;
};

TEST_F(LanguageSelectionTest, SetUpSwitchesInputOnEvenWhenTheTitleHadItOff) {
  open("Main_Screen");
  waitUntil(0.6);
  ASSERT_FALSE(director().isInputEnabled());
  // The handler is called directly because a tap could not reach the button while input is off.
  find<Main_Screen>()->MultiLang_clicked(nullptr);
  EXPECT_TRUE(director().isInputEnabled());
}

TEST_F(LanguageSelectionTest, EarlyPressesOnlyClickTheBackground) {
  LanguageSelection* popup = openPopup();
  // Opening the title screen and the popup has already made clicks, so only the difference from
  // here on counts.
  const int clicks = effectCount("Tap.mp3");

  // Language buttons appear at 1.0, the close button at 2.0.
  waitUntil(opened_ + 0.5);
  tapOn(popup->languageButton(4));
  ASSERT_EQ(languageWrites(), 0);
  waitUntil(opened_ + 1.5);
  tapOn(popup->closeButton());

  EXPECT_EQ(languageWrites(), 0);
  EXPECT_EQ(popup->getPosition(), (engine::Vec2{0, 0}));
  EXPECT_EQ(effectCount("Tap.mp3"), clicks + 2);  // the background's clicks
  step();
  EXPECT_EQ(sceneName(), "Main_Screen");
  EXPECT_EQ(find<Main_Screen>(), main_);
}

TEST_F(LanguageSelectionTest, ChoiceIsStoredAndRebuildsTheTitleScreenInThatLanguage) {
  LanguageSelection* popup = openPopup();
  waitUntil(opened_ + 1.0);
  // Buttons count from 0 and stored languages from 1, so button 6 stores 7.
  tapOn(popup->languageButton(6));  // Italian
  EXPECT_EQ(store().getInt(keys::kSetLanguage, 0), 7);
  const auto writes = events("store");
  // The next check reads the last entry but one, which needs two entries. The choice must be the
  // last value written before the flush.
  ASSERT_GE(writes.size(), 2u);
  EXPECT_EQ(writes[writes.size() - 2]["value"], 7);
  EXPECT_EQ(writes.back()["op"], "flush");

  step();
  auto* rebuilt = find<Main_Screen>();
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_NE(rebuilt, main_);
  EXPECT_EQ(rebuilt->title()->getTextureName(), "Language_title_7.png");
  EXPECT_EQ(lastSceneChange(), "Main_Screen/none");
}

TEST_F(LanguageSelectionTest, ChoosingTheStoredLanguageAgainStillRebuilds) {
  // Language 2 belongs to button 1, so the tap below picks what is already stored.
  store().setInt(keys::kSetLanguage, 2);
  LanguageSelection* popup = openPopup();
  waitUntil(opened_ + 1.0);
  const int writesBefore = languageWrites();
  tapOn(popup->languageButton(1));
  EXPECT_EQ(languageWrites(), writesBefore + 1);
  step();
  EXPECT_EQ(lastSceneChange(), "Main_Screen/none");
  EXPECT_NE(find<Main_Screen>(), main_);
  EXPECT_EQ(find<Main_Screen>()->title()->getTextureName(), "Language_title_2.png");
}

TEST_F(LanguageSelectionTest, BackgroundSwallowsTouchesMeantForTheTitleScreen) {
  openPopup();
  // By now the language buttons and the close button have all appeared, so the background is
  // tested with the popup complete.
  waitUntil(opened_ + 2.5);
  const int clicks = effectCount("Tap.mp3");
  // Buttons of the title screen that no language button covers.
  tapOn(main_->languageButton());
  tapOn(main_->privacyButton());
  tapOn(main_->settingPanel()->button(Baby_setting_panel::kRate));
  step();

  EXPECT_EQ(sceneName(), "Main_Screen");
  EXPECT_TRUE(events("url").empty());
  EXPECT_EQ(hostCalls("rateUs"), 0);
  int popups = 0;
  // A second popup would mean that the tap got through to the title screen's language button.
  for (auto* child : main_->getChildren()) popups += dynamic_cast<LanguageSelection*>(child) != nullptr;
  EXPECT_EQ(popups, 1);
  EXPECT_EQ(effectCount("Tap.mp3"), clicks + 3);  // the background's clicks
}

TEST_F(LanguageSelectionTest, CloseMovesThePopupAwayAndTheTitleScreenTakesTouchesAgain) {
  LanguageSelection* popup = openPopup();
  waitUntil(opened_ + 2.0);
  ASSERT_TRUE(popup->closeButton()->getParent()->isVisible());
  tapOn(popup->closeButton());
  // Closing only shifts the popup; it remains a child of the title screen, so finding one in the
  // tree does not mean that it is open.
  EXPECT_EQ(popup->getPosition(), LanguageSelection::kAwayPosition);
  EXPECT_EQ(popup->getParent(), main_);
  EXPECT_EQ(languageWrites(), 0);

  // A tap that starts the game proves that the moved background no longer catches touches.
  tapOn(main_->playButton());
  step();
  EXPECT_EQ(sceneName(), "Level_Screen");
}

TEST_F(LanguageSelectionTest, BackKeyKeepsTheTitleScreensMeaning) {
  openPopup();
  back();
  EXPECT_EQ(hostCalls("extiDialog"), 1);
}

TEST_F(LanguageSelectionTest, WithSoundOffNoButtonClicks) {
  // Set before the title screen opens, so that the clicks made on the way to the popup are silent
  // too and the list can be expected to be empty.
  store().setBool(keys::kIsMusicOn, false);
  LanguageSelection* popup = openPopup();
  waitUntil(opened_ + 0.5);
  tapOn(popup->backgroundButton());
  waitUntil(opened_ + 2.0);
  tapOn(popup->closeButton());
  EXPECT_TRUE(effectFiles().empty());
}

}  // namespace
}  // namespace plumtoddle::testing
