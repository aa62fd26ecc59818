// The loudness and true-peak estimates on signals whose figures are known.
#include "sound_measure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

namespace plumtoddle::asset_test {
namespace {

Decoded sine(double hz, double amplitude, double seconds, int channels = 1, double phase = 0.0) {
  Decoded d{44100, channels, {}};
  const int n = int(seconds * 44100);
  for (int i = 0; i < n; ++i) {
    const float v = float(amplitude * std::sin(2 * std::numbers::pi * hz * i / 44100.0 + phase));
    for (int c = 0; c < channels; ++c) d.samples.push_back(v);
  }
  return d;
}

TEST(SoundMeasure, LoudnessOfAToneFollowsBs1770) {
  // a full-scale 1 kHz sine reads -3.01 LUFS in one channel, 3 dB more in two
  EXPECT_NEAR(integratedLoudness(sine(1000, 0.1, 4.0)), -23.01, 0.1);
  EXPECT_NEAR(integratedLoudness(sine(1000, 0.1, 4.0, 2)), -20.0, 0.1);
  // a short clip is measured repeated, so its length does not change its level
  EXPECT_NEAR(integratedLoudness(sine(1000, 0.1, 0.5)), -23.01, 0.2);
  // the K-weighting's shelf: a 4 kHz tone reads about 3.5 dB louder than 1 kHz
  EXPECT_NEAR(integratedLoudness(sine(4000, 0.1, 4.0)) - integratedLoudness(sine(1000, 0.1, 4.0)), 3.5, 0.5);
}

TEST(SoundMeasure, SilenceIsGatedOut) {
  Decoded tone = sine(1000, 0.1, 3.0);
  const double alone = integratedLoudness(tone);
  tone.samples.resize(tone.samples.size() * 2, 0.0f);  // 3 s of silence after it
  // only the blocks straddling the end of the tone count a little silence
  EXPECT_NEAR(integratedLoudness(tone), alone, 0.3);
  EXPECT_LT(integratedLoudness(Decoded{44100, 1, std::vector<float>(44100, 0.0f)}), -70.0);
}

TEST(SoundMeasure, TruePeakSeesBetweenSamples) {
  // at a quarter of the rate, 45 degrees off, every sample is at 0.707 of the crest
  const Decoded tone = sine(44100 / 4.0, 0.5, 0.2, 1, std::numbers::pi / 4);
  EXPECT_NEAR(truePeakDb(tone), 20 * std::log10(0.5), 0.2);
}

TEST(SoundMeasure, UndecodableFilesAreRefused) {
  const auto dir = std::filesystem::temp_directory_path();
  for (const char* name : {"junk_sound_test.mp3", "junk_sound_test.wav"}) {
    const auto path = (dir / name).string();
    std::ofstream(path) << "not a sound at all";
    EXPECT_FALSE(decodeSound(path)) << name;
    std::filesystem::remove(path);
  }
  EXPECT_FALSE(decodeSound((dir / "no_such_sound.mp3").string()));
}

}  // namespace
}  // namespace plumtoddle::asset_test
