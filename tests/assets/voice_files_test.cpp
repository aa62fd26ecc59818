// Every spoken clip of every language, and every other sound, as the game
// will play it: present for each text of the translation table, decodable,
// at its loudness under the true-peak ceiling, and with every word whole.
// The generator's measured figures (tools/assets/sound-figures.tsv) are
// checked against this test's own decode and estimate.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "sound_figures.h"
#include "sound_measure.h"

namespace plumtoddle::asset_test {
namespace {

const std::string kAssets = PLUMTODDLE_ASSET_DIR;
const std::string kFigures = std::string(PLUMTODDLE_SOURCE_DIR) + "/tools/assets/sound-figures.tsv";
const std::string kTable = kAssets + "/translations.json";
const std::set<std::string> kPraise = {"Fantastic!.mp3", "good.mp3",  "I like it.mp3", "nice.mp3",
                                       "nice1.mp3",      "ohwow.mp3", "Perfect.mp3"};

// What every sound is normalised to: speech and effects alike, the glitter
// 8 LU under the praise word it plays with, the music under both.
double targetLufs(const std::string& path) {
  if (path == "Humdrift.mp3") return -20.0;
  if (path == "spa_glitter.mp3") return -24.0;
  if (path == "Try_again.mp3") return -22.0;  // a wrong touch is met softly
  return -16.0;
}

std::string file_name(const std::string& path) { return std::filesystem::path(path).filename().string(); }

nlohmann::json readTable() {
  std::ifstream in(kTable);
  if (!in) throw std::runtime_error("cannot read " + kTable);
  return nlohmann::json::parse(in);
}

std::vector<std::string> tableLanguages() {
  const auto table = readTable();  // kept: a range over a member of a temporary would dangle
  std::vector<std::string> codes;
  for (const auto& language : table.at("languages")) codes.push_back(language.at("code"));
  return codes;
}

class VoiceFiles : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_THROW(figures_ = readSoundFigures(kFigures)); }
  std::map<std::string, SoundFigures> figures_;
};

TEST_F(VoiceFiles, EveryLanguageSpeaksEveryTextOfTheTable) {
  const auto table = readTable();
  int clips = 0;
  for (const auto& language : table.at("languages")) {
    const std::string code = language.at("code");
    for (const auto& text : table.at("texts")) {
      if (!text.contains(code) || !text[code].contains("say")) continue;
      const std::string file = text.at("file");
      const std::string path = code == "en" ? file : code + "/" + file;
      EXPECT_TRUE(std::filesystem::is_regular_file(kAssets + "/" + path)) << "missing: " << path;
      EXPECT_TRUE(figures_.count(path)) << "not measured: " << path;
      ++clips;
    }
  }
  EXPECT_GE(clips, 11 * 40);
}

TEST_F(VoiceFiles, LanguageFoldersHoldOnlyMeasuredSounds) {
  int folders = 0;
  for (const std::string& code : tableLanguages()) {
    if (code == "en") continue;  // English is the default folder itself
    const auto folder = std::filesystem::path(kAssets) / code;
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << "no folder for " << code;
    ++folders;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
      const auto extension = file.path().extension();
      if (extension != ".mp3" && extension != ".wav") continue;  // a language's font is the manifest's
      const std::string path = code + "/" + file.path().filename().string();
      EXPECT_TRUE(figures_.count(path)) << "not a generated clip: " << path;
    }
  }
  EXPECT_EQ(folders, 10);
}

TEST_F(VoiceFiles, EverySoundDecodesAtItsLoudnessUnderTheCeiling) {
  ASSERT_FALSE(figures_.empty());
  for (const auto& [path, f] : figures_) {
    SCOPED_TRACE(path);
    const auto sound = decodeSound(kAssets + "/" + path);
    ASSERT_TRUE(sound) << "does not decode";
    EXPECT_EQ(sound->sample_rate, 44100);
    EXPECT_NEAR(sound->seconds(), f.length_s, 0.03);
    const double target = targetLufs(path);
    EXPECT_NEAR(f.lufs, target, 1.0) << "measured by the generator";
    const double estimate = integratedLoudness(*sound);
    EXPECT_NEAR(estimate, target, 1.0);
    EXPECT_NEAR(estimate, f.lufs, 0.5) << "the figures do not describe this file";
    EXPECT_LE(f.true_peak_db, -1.0);
    // the oversampled peak of the long music loop is left to the generator's meter
    if (sound->seconds() < 5.0) {
      EXPECT_LE(truePeakDb(*sound), -0.9);
    }
  }
}

TEST_F(VoiceFiles, VoicesKeepEveryWordAndStartWithoutAClick) {
  int voices = 0;
  for (const auto& [path, f] : figures_) {
    if (!f.voice) continue;
    SCOPED_TRACE(path);
    ++voices;
    const auto sound = decodeSound(kAssets + "/" + path);
    ASSERT_TRUE(sound);
    const auto levels = windowLevelsDb(*sound);
    ASSERT_GE(levels.size(), 20u);
    const double peak = *std::max_element(levels.begin(), levels.end());
    const double gate = peak - 45.0;
    const auto first = std::find_if(levels.begin(), levels.end(), [&](double l) { return l > gate; });
    const auto last = std::find_if(levels.rbegin(), levels.rend(), [&](double l) { return l > gate; });
    const double span = double(levels.rend() - last - (first - levels.begin())) * 0.005;
    // slowed, never shortened: the word is at least as long as the synthesiser said it
    EXPECT_GE(f.speech_s, f.raw_speech_s);
    EXPECT_GE(span, f.raw_speech_s * 0.95);
    // a quiet lead-in before the first sound, short enough to feel instant
    EXPECT_LT(levels.front(), peak - 30.0);
    EXPECT_LT(levels.back(), peak - 30.0);
    EXPECT_LE(double(first - levels.begin()) * 0.005, 0.060);
    EXPECT_LT(std::abs(sound->samples.front()), 0.01f) << "starts on a loud sample";
  }
  EXPECT_GE(voices, 11 * 40);
}

TEST_F(VoiceFiles, PraiseRisesAtTheEndInEveryLanguage) {
  // per language, as a child hears the praise words over a play: the typical
  // one ends rising (the pitch track of a single short word can slip)
  std::map<std::string, std::vector<double>> endings;
  for (const auto& [path, f] : figures_) {
    if (!kPraise.count(file_name(path))) continue;
    const auto slash = path.find('/');
    endings[slash == std::string::npos ? "en" : path.substr(0, slash)].push_back(f.ending_st);
  }
  EXPECT_EQ(endings.size(), 11u);
  for (auto& [language, values] : endings) {
    EXPECT_EQ(values.size(), kPraise.size()) << language;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    EXPECT_GT(values[values.size() / 2], 0.5) << language << ": praise should rise, not fall";
  }
}

}  // namespace
}  // namespace plumtoddle::asset_test
