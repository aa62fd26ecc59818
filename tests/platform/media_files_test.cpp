// Fonts and sounds are read only from regular files: a pipe in their place
// is refused at once (one log line, the game goes on) instead of stalling
// the game, and the real files still load from memory.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/log.h"
#include "offscreen_fixture.h"
#include "platform/sdl/mixer_library.h"
#include "platform/sdl/sdl_audio.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string>& logged() {
  static std::vector<std::string> lines;
  return lines;
}

struct PipedFiles : plumtoddle_test::OffscreenTest {
  void SetUp() override {
    OffscreenTest::SetUp();
    char dir[] = "/tmp/plumtoddle-media-XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    dir_ = dir;
    logged().clear();
    engine::setLogSink([](const std::string& line) { logged().push_back(line); });
  }
  void TearDown() override {
    engine::setLogSink(nullptr);
    fs::remove_all(dir_);
    OffscreenTest::TearDown();
  }
  std::string pipe(const std::string& name) {
    const std::string path = dir_ + "/" + name;
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
    return path;
  }
  bool loggedAbout(const std::string& path) const {
    for (const auto& line : logged())
      if (line.find(path) != std::string::npos) return true;
    return false;
  }
  std::string dir_;
};

TEST_F(PipedFiles, AFontThatIsAPipeDrawsNoTextAndTheRealOneDraws) {
  const std::string piped = pipe("Marker Felt.ttf");
  EXPECT_EQ(fonts_->render(piped, 30, "12", {255, 255, 255}, 1), nullptr);
  EXPECT_TRUE(loggedAbout(piped));
  const std::string real = std::string(PLUMTODDLE_ASSET_DIR) + "/Marker Felt.ttf";
  if (!fs::exists(real)) GTEST_SKIP() << "no assets built";
  const auto text = fonts_->render(real, 30, "12", {255, 255, 255}, 1);
  ASSERT_NE(text, nullptr);
  EXPECT_GT(text->width(), 0);
}

TEST_F(PipedFiles, MusicAndEffectsThatArePipesPlayNothingAndTheRealOnesLoad) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  platform::SdlAudio audio;
  if (!audio.isOpen()) GTEST_SKIP() << "no audio driver, not even the dummy one";
  const std::string music = pipe("Humdrift.mp3"), effect = pipe("Tap.mp3");
  audio.playMusic(music, true);
  audio.playEffect(effect, false, 1, 0, 1);
  EXPECT_EQ(audio.effectSeconds(effect), 0.0);
  EXPECT_TRUE(loggedAbout(music));
  EXPECT_TRUE(loggedAbout(effect));
  const std::string real = std::string(PLUMTODDLE_ASSET_DIR) + "/Tap.mp3";
  if (!fs::exists(real)) GTEST_SKIP() << "no assets built";
  EXPECT_GT(audio.effectSeconds(real), 0.0);
  logged().clear();
  audio.playMusic(std::string(PLUMTODDLE_ASSET_DIR) + "/Humdrift.mp3", true);
  EXPECT_TRUE(logged().empty()) << logged().front();
}

// The mixer is loaded when the sound device opens: the installed one has
// every function the backend calls; a library that is missing, or is not
// the mixer, is refused with its reason (the backend then plays silently).
TEST(MixerLibrary, TheInstalledMixerLoadsAndAMissingOrForeignOneIsRefusedWithItsReason) {
  std::string why;
  EXPECT_NE(platform::MixerLibrary::load(why), nullptr) << why;
  EXPECT_FALSE(platform::MixerLibrary::loadFrom("libplumtoddle-no-such-mixer.so.0", why));
  EXPECT_NE(why.find("libplumtoddle-no-such-mixer.so.0"), std::string::npos) << why;
  EXPECT_FALSE(platform::MixerLibrary::loadFrom("libz.so.1", why));
  EXPECT_EQ(why, "libz.so.1 has no Mix_Init");
}

}  // namespace
