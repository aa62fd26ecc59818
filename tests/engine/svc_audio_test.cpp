/*
 * Drives Audio through its public calls and checks its two outputs side by side: what reaches the
 * backend, written down as text, and what the event recorder holds as JSON. The fixture wires
 * Audio to an asset root and a recorder but sets no backend, so a test that wants backend calls
 * must set one before it plays anything. The voice tests make time pass by calling update in steps
 * of 1/60 s, so fades and voice lengths are exact and nothing waits on a real clock.
 */
#include <gtest/gtest.h>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/event_recorder.h"
#include "svc_test_support.h"

using nlohmann::json;

namespace {

// Remembers the backend calls as text.
class FakeBackend : public engine::AudioBackend {
 public:
  std::vector<std::string> calls;
  void playMusic(const std::string& path, bool loop) override {
    calls.push_back("music " + path + (loop ? " loop" : ""));
  }
  void stopMusic() override { calls.push_back("stop"); }
  void pauseMusic() override { calls.push_back("pause"); }
  void resumeMusic() override { calls.push_back("resume"); }
  void setMusicVolume(float v) override { calls.push_back("music volume " + std::to_string(v)); }
  // std::to_string writes six decimals, so a pitch of 1.0f appears as "1.000000" in the expected
  // text. The loop flag is left out of it.
  int playEffect(const std::string& path, bool, float pitch, float pan, float gain) override {
    calls.push_back("effect " + path + " " + std::to_string(pitch) + " " + std::to_string(pan) + " " +
                    std::to_string(gain));
    // A fixed id other than 0 shows that playEffect passes on the backend's own id, since 0 is its
    // answer for no backend or a refused name.
    return 41;
  }
  void stopAllEffects() override { calls.push_back("stop effects"); }
  void setEffectsVolume(float v) override { calls.push_back("effects volume " + std::to_string(v)); }
};

struct AudioTest : ::testing::Test {
  // Audio is given pointers to assets and events. Declared before it, they are destroyed after it.
  engine::AssetPaths assets;
  engine::EventRecorder events;
  engine::Audio audio;
  svc_test::LogCapture log;
  AudioTest() {
    assets.setRoot("/game/assets");
    audio.setAssets(&assets);
    audio.setRecorder(&events);
  }
  // Draining means that each call gives only the events since the last one. The time stamp is
  // removed so that events can be compared with fixed JSON.
  std::vector<json> recorded() {
    auto e = events.drain();
    for (auto& x : e) x.erase("t");
    return e;
  }
};

TEST_F(AudioTest, RecordsEveryCallAsTheDriverShowsIt) {
  FakeBackend backend;
  audio.setBackend(&backend);
  audio.playBackgroundMusic("Humdrift.mp3", true);
  audio.pauseBackgroundMusic();
  EXPECT_TRUE(audio.isMusicPaused());
  audio.resumeBackgroundMusic();
  audio.setBackgroundMusicVolume(0.5f);
  audio.setEffectsVolume(0.1f);
  EXPECT_EQ(audio.playEffect("Tap.mp3", false, 1.0f, 0.0f, 1.0f), 41);
  audio.stopAllEffects();
  EXPECT_EQ(audio.currentMusic(), "Humdrift.mp3");
  audio.stopBackgroundMusic();
  EXPECT_EQ(audio.currentMusic(), "");

  // File names are recorded as the caller gave them, not as resolved paths. The 0.1 here is a
  // double, while 0.1f simply widened would be about 0.1000000015, so a recorded value that is
  // only widened fails the comparison.
  const std::vector<json> expected = {
      {{"type", "music"}, {"op", "play"}, {"file", "Humdrift.mp3"}, {"loop", true}},
      {{"type", "music"}, {"op", "pause"}},
      {{"type", "music"}, {"op", "resume"}},
      {{"type", "volume"}, {"target", "music"}, {"value", 0.5}},
      {{"type", "volume"}, {"target", "effects"}, {"value", 0.1}},
      {{"type", "effect"}, {"file", "Tap.mp3"}, {"loop", false}},
      {{"type", "effects_stopped"}},
      {{"type", "music"}, {"op", "stop"}},
  };
  EXPECT_EQ(recorded(), expected);
  // The backend gets resolved paths.
  ASSERT_GE(backend.calls.size(), 6u);
  EXPECT_EQ(backend.calls[0], "music /game/assets/Humdrift.mp3 loop");
  // Play, pause, resume and the two volume calls fill places 0 to 4, so this also fails if one of
  // them reaches the backend twice or not at all.
  EXPECT_EQ(backend.calls[5], "effect /game/assets/Tap.mp3 1.000000 0.000000 1.000000");
}

TEST_F(AudioTest, WorksWithoutABackend) {
  EXPECT_EQ(audio.playEffect("good.mp3"), 0);
  audio.playBackgroundMusic("Humdrift.mp3", false);
  // The missing backend changes only the returned id: both requests are still recorded, in call
  // order.
  auto e = recorded();
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0]["file"], "good.mp3");
  EXPECT_EQ(e[1]["loop"], false);
}

TEST_F(AudioTest, RefusedNamesPlayAndRecordNothing) {
  FakeBackend backend;
  audio.setBackend(&backend);
  EXPECT_EQ(audio.playEffect("../secret.mp3"), 0);
  audio.playBackgroundMusic("/etc/passwd", true);
  EXPECT_TRUE(backend.calls.empty());
  EXPECT_TRUE(recorded().empty());
  EXPECT_EQ(audio.currentMusic(), "");
  EXPECT_EQ(log.count(), 2u);
}

TEST_F(AudioTest, VolumesAreClampedToTheUnitRange) {
  struct Case {
    float in, out;
  };
  // NaN needs its own case because comparisons with it are false, so an ordinary clamp would let
  // it through. Here it has to become 0.
  for (Case c : {Case{-1.0f, 0.0f}, Case{2.0f, 1.0f}, Case{std::nanf(""), 0.0f}, Case{0.25f, 0.25f}}) {
    audio.setBackgroundMusicVolume(c.in);
    audio.setEffectsVolume(c.in);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), c.out);
    EXPECT_EQ(audio.getEffectsVolume(), c.out);
  }
}

}  // namespace

// A voice ducks the music: down to kDuckLevel in kDuckFadeSeconds, held
// while it speaks (as long as the backend says the file lasts), back up in
// kRestoreFadeSeconds after it ends or is stopped.
TEST_F(AudioTest, VoicesDuckTheMusicAndItComesBack) {
  // Every file lasts exactly 1 s here, which puts the end of a voice at step 60.
  struct TimedBackend : FakeBackend {
    double effectSeconds(const std::string&) override { return 1.0; }
  } backend;
  audio.setBackend(&backend);
  audio.setBackgroundMusicVolume(0.5f);
  // Adding 0.5 rounds to the nearest step: a product that comes out just under 42 still gives 42
  // steps.
  const auto run = [&](double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) audio.update(1.0 / 60);
  };

  const int voice = audio.playVoice("Prompt_Count_toys.mp3");
  ASSERT_GT(voice, 0);
  EXPECT_TRUE(audio.isVoicePlaying(voice));
  // The checks at 0.15 s and 0.35 s need a kDuckFadeSeconds between those two times. Changing the
  // constant beyond them means changing these steps.
  run(0.15);
  EXPECT_GT(audio.musicLevel(), 0.5f * engine::Audio::kDuckLevel);
  EXPECT_LT(audio.musicLevel(), 0.5f) << "fading down, gently";
  run(0.2);
  EXPECT_FLOAT_EQ(audio.musicLevel(), 0.5f * engine::Audio::kDuckLevel);
  EXPECT_EQ(backend.calls.back(), "music volume " + std::to_string(0.5f * engine::Audio::kDuckLevel));
  // 9 + 12 + 42 steps make 1.05 s, so the music has had only about three steps to rise and must
  // still be below 0.5.
  run(0.7);  // the voice has ended at 1.0 s
  EXPECT_FALSE(audio.isVoicePlaying(voice));
  EXPECT_LT(audio.musicLevel(), 0.5f) << "coming back, gently";
  run(engine::Audio::kRestoreFadeSeconds);
  EXPECT_FLOAT_EQ(audio.musicLevel(), 0.5f);

  // Stopped voices give the music back at once (the fade starts).
  const int second = audio.playVoice("good.mp3");
  // Half of the voice's 1 s, so it is still speaking when stopAllEffects cuts it off.
  run(0.5);
  audio.stopAllEffects();
  EXPECT_FALSE(audio.isVoicePlaying(second));
  run(engine::Audio::kRestoreFadeSeconds);
  EXPECT_FLOAT_EQ(audio.musicLevel(), 0.5f);

  std::vector<json> ducks;
  for (const json& e : recorded())
    if (e["type"] == "volume" && e.contains("ducked")) ducks.push_back(e);
  // One event for each change of direction, not for each step: down and up for two voices. The
  // plain volume event from setBackgroundMusicVolume has no "ducked" key and is filtered out.
  ASSERT_EQ(ducks.size(), 4u);
  EXPECT_EQ(ducks[0]["ducked"], true);
  EXPECT_EQ(ducks[1]["ducked"], false);
  EXPECT_NEAR(ducks[1]["value"].get<double>(), 0.5, 1e-6);
}

TEST_F(AudioTest, AVoiceOfUnknownLengthCountsAsTheDefault) {
  const int voice = audio.playVoice("nice.mp3");  // no backend: no length
  // Stops one step short of the default length, so the voice must still be playing, and the single
  // update after it must end it.
  for (int i = 0; i < 60 * engine::Audio::kUnknownVoiceSeconds - 1; ++i) audio.update(1.0 / 60);
  EXPECT_TRUE(audio.isVoicePlaying(voice));
  audio.update(1.0 / 60);
  EXPECT_FALSE(audio.isVoicePlaying(voice));
  EXPECT_EQ(audio.playVoice("../x.mp3"), 0);
}
