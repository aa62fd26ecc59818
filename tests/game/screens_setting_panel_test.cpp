// The settings panel on the title screen: launch-time volumes, the drop-down
// and fold-up slides, the press lock, the sound switch and the host buttons.
#include <cmath>
#include <sstream>

#include "engine/audio.h"
#include "game/parts/design_units.h"
#include "game/screens/baby_setting_panel.h"
#include "game/screens/main_screen.h"
#include "game/shell/application.h"
#include "game/shell/settings_keys.h"
#include "tests/game/screens_test_support.h"

namespace plumtoddle::testing {
namespace {

using Tag = Baby_setting_panel::Tag;

// Drives the settings panel through the title screen that holds it. openPanel() gives it open and
// unlocked at 2.0 s; a test can then take mark(), press a button and read trace() to compare
// sounds, volume changes, store writes, music and host calls in their exact order. As a press
// locks the buttons for one second, the clock must move on before the next press counts.
class SettingPanelTest : public ScreensTest {
 protected:
  // The title screen with its panel open and unlocked (the panel drops at
  // 0.5 s; the slowest button rests at 1.8 s).
  Baby_setting_panel* openPanel() {
    open("Main_Screen");
    waitUntil(2.0);
    Baby_setting_panel* panel = find<Main_Screen>()->settingPanel();
    EXPECT_TRUE(panel->isOpen());
    return panel;
  }

  // The recorded events from index `from` on that tell what a press did.
  std::vector<std::string> trace(size_t from) {
    std::vector<std::string> out;
    const auto all = events();
    for (size_t i = from; i < all.size(); ++i) {
      const auto& e = all[i];
      const std::string type = e["type"];
      std::ostringstream line;
      if (type == "effect") {
        line << "effect " << e["file"].get<std::string>();
      } else if (type == "volume") {
        // Rounded to two decimals to keep float noise out of the text: 0.3f read as a double is
        // about 0.30000001, times 100 rounds to 30 and prints as 0.3.
        line << "volume " << e["target"].get<std::string>() << " "
             << std::round(e["value"].get<double>() * 100.0) / 100.0;
      } else if (type == "store") {
        line << "store " << e["op"].get<std::string>();
        // A flush carries neither key nor value and stays "store flush", while a set grows to
        // "store set is_music_on false".
        if (e.contains("key")) line << " " << e["key"].get<std::string>();
        if (e.contains("value")) line << " " << e["value"].dump();
      } else if (type == "music" || type == "host") {
        line << type << " " << e["op"].get<std::string>();
      } else {
        // Other kinds of event are left out, so they cannot upset the exact comparison.
        continue;
      }
      out.push_back(line.str());
    }
    return out;
  }
  // The index the next event will get, to be taken just before a press and handed to trace().
  size_t mark() { return events().size(); }
};

struct LaunchVolumeCase {
  bool soundOn;
  float music, effects;
  bool resumed;
};

class LaunchVolumeTest : public SettingPanelTest, public ::testing::WithParamInterface<LaunchVolumeCase> {};

TEST_P(LaunchVolumeTest, PanelSetUpAppliesStoredSoundToTheMusicLaunchStarted) {
  const LaunchVolumeCase& c = GetParam();
  // Marks the run as not the first; otherwise launch would write is_music_on as true over the
  // case's own choice.
  store().setInt(keys::kTemp, 1);
  store().setBool(keys::kIsMusicOn, c.soundOn);
  launch();
  ASSERT_EQ(sceneName(), "Main_Screen");
  auto& audio = director().audio();
  EXPECT_EQ(audio.currentMusic(), "Humdrift.mp3");
  // Launch itself starts the music at 0.5 with effects at 1; the panel's set-up then brings the
  // music to 0.3, or both to 0 with sound off.
  EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), c.music);
  EXPECT_FLOAT_EQ(audio.getEffectsVolume(), c.effects);
  const auto sound = find<Main_Screen>()->settingPanel()->button(Tag::kSound);
  EXPECT_EQ(sound->getNormalImage()->getTextureName(), c.soundOn ? "Setting_Sound-On.png" : "Setting_Sound-Off.png");
  int resumes = 0;
  for (const auto& e : events("music")) resumes += e["op"] == "resume";
  EXPECT_EQ(resumes, c.resumed ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Sound, LaunchVolumeTest,
                         ::testing::Values(LaunchVolumeCase{true, 0.3f, 1.0f, true},
                                           LaunchVolumeCase{false, 0.0f, 0.0f, false}));

TEST_F(SettingPanelTest, ButtonsAreAddedSettingsLastAndDropOneHundredApart) {
  Baby_setting_panel* panel = openPanel();
  std::vector<int> order;
  for (auto* menu : panel->getChildren()) order.push_back(menu->getChildren().at(0)->getTag());
  EXPECT_EQ(order, (std::vector<int>{2, 3, 5, 4, 6, 1}));

  const engine::Vec2 settings = centreOf(panel->settingsButton());
  EXPECT_NEAR(settings.x, 940.0f, 0.01f);
  EXPECT_NEAR(settings.y, 700.0f, 0.01f);
  // Each tag rests 100 lower than the one before: tag 2 at 700 - 100 = 600, tag 6 at 200.
  for (int tag = Tag::kRate; tag <= Tag::kParents; ++tag) {
    const engine::Vec2 c = centreOf(panel->button(tag));
    EXPECT_NEAR(c.x, 940.0f, 0.01f) << "tag " << tag;
    EXPECT_NEAR(c.y, 700.0f - 100.0f * static_cast<float>(tag - 1), 0.01f) << "tag " << tag;
  }
}

TEST_F(SettingPanelTest, SoundSwitchOffClicksFirstThenSilencesAndOnRestoresThenClicks) {
  Baby_setting_panel* panel = openPanel();
  auto* sound = panel->button(Tag::kSound);

  size_t from = mark();
  tapOn(sound);
  // The click comes before the volumes fall, or it would not be heard; switching on goes the other
  // way round and restores the volumes first.
  EXPECT_EQ(trace(from), (std::vector<std::string>{"effect Tap.mp3", "store set is_music_on false", "store flush",
                                                   "volume effects 0", "volume music 0"}));
  EXPECT_FALSE(store().getBool(keys::kIsMusicOn, true));
  EXPECT_EQ(sound->getNormalImage()->getTextureName(), "Setting_Sound-Off.png");
  EXPECT_EQ(sound->getSelectedImage()->getTextureName(), "Setting_Sound-Off.png");

  // Waits out the one-second lock from the first press, or the second tap would do nothing.
  waitUntil(director().getTime() + 1.0);
  from = mark();
  tapOn(sound);
  EXPECT_EQ(trace(from), (std::vector<std::string>{"store set is_music_on true", "store flush", "volume effects 1",
                                                   "volume music 0.3", "effect Tap.mp3"}));
  EXPECT_TRUE(store().getBool(keys::kIsMusicOn, false));
  EXPECT_EQ(sound->getNormalImage()->getTextureName(), "Setting_Sound-On.png");
  EXPECT_EQ(sound->getSelectedImage()->getTextureName(), "Setting_Sound-On.png");
}

TEST_F(SettingPanelTest, EveryPressLocksAllButtonsForOneSecond) {
  Baby_setting_panel* panel = openPanel();
  tapOn(panel->button(Tag::kRate));
  ASSERT_NE(gate(), nullptr);
  const double pressed = director().getTime();
  // Closes the gate so it cannot take the taps below; what blocks them then is the lock alone.
  tapOn(gate()->closeButton());
  step();
  ASSERT_EQ(gate(), nullptr);
  const int clicks = effectCount("Tap.mp3");

  waitUntil(pressed + 0.9);
  tapOn(panel->button(Tag::kRate));
  tapOn(panel->button(Tag::kMore));
  tapOn(panel->settingsButton());
  EXPECT_EQ(gate(), nullptr);
  EXPECT_TRUE(panel->isOpen());
  EXPECT_EQ(effectCount("Tap.mp3"), clicks);

  waitUntil(pressed + 1.0);
  tapOn(panel->button(Tag::kMore));
  EXPECT_NE(gate(), nullptr);
}

TEST_F(SettingPanelTest, ShareClicksTwiceAndBouncesBriefly) {
  Baby_setting_panel* panel = openPanel();
  const int clicks = effectCount("Tap.mp3");
  auto* share = panel->button(Tag::kShare);
  tapOn(share);
  EXPECT_EQ(effectCount("Tap.mp3"), clicks + 2);
  const double pressed = director().getTime();
  waitUntil(pressed + 0.2);
  // Halfway through the 0.4 s bounce the button is down to about half its size.
  EXPECT_NEAR(share->getScale(), averageScale() * 0.5f, 0.05f);
  waitUntil(pressed + 0.4);
  EXPECT_NEAR(share->getScale(), averageScale(), 0.001f);
}

TEST_F(SettingPanelTest, FoldingUpDuringTheDropStillBringsEveryButtonHome) {
  open("Main_Screen");
  Baby_setting_panel* panel = find<Main_Screen>()->settingPanel();
  // Opened at 0.5; the lock ends at 1.5 while more games and share still slide.
  waitUntil(1.5);
  ASSERT_TRUE(panel->isOpen());
  ASSERT_TRUE(panel->menu(0)->isEnabled());
  // Makes sure a slide is still under way, as a fold-up after all of them had ended would not test
  // the overlap.
  ASSERT_GT(panel->menu(4)->getNumberOfRunningActions(), 0);
  tapOn(panel->settingsButton());
  EXPECT_FALSE(panel->isOpen());

  waitUntil(4.0);
  const engine::Vec2 home = designPoint(100, 100);
  for (int k = 0; k < 5; ++k) {
    EXPECT_NEAR(panel->menu(k)->getPositionX(), home.x, 0.01f) << "menu " << k;
    EXPECT_NEAR(panel->menu(k)->getPositionY(), home.y, 0.01f) << "menu " << k;
  }

  // And it drops open again to the same places.
  tapOn(panel->settingsButton());
  // The slowest slide takes 1.3 s, from 0.5 to 1.8 on the opening timeline, so 1.5 s is enough.
  waitUntil(director().getTime() + 1.5);
  EXPECT_TRUE(panel->isOpen());
  for (int k = 0; k < 5; ++k)
    EXPECT_NEAR(panel->menu(k)->getPositionY(), home.y - 100.0f * static_cast<float>(k), 0.01f);
}

}  // namespace
}  // namespace plumtoddle::testing
