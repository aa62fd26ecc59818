// The committed asset folder against the manifest: every name the game can
// request is listed and present, decodes, and has its intended size.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "asset_headers.h"
#include "manifest_reader.h"
#include "sound_figures.h"

namespace plumtoddle::asset_test {
namespace {

const std::string kAssets = PLUMTODDLE_ASSET_DIR;
const std::string kManifest = std::string(PLUMTODDLE_SOURCE_DIR) + "/tools/assets/manifest.tsv";
const std::string kFigures = std::string(PLUMTODDLE_SOURCE_DIR) + "/tools/assets/sound-figures.tsv";
// Every picture drawn again at twice its size, for large screens.
const std::string kSharp = kAssets + "/2x";

// A pattern with a single %d ignores `b`, so callers with such patterns leave it out. A result of
// more than 127 characters would be cut short.
std::string format(const std::string& pattern, int a, int b = 0) {
  char buf[128];
  std::snprintf(buf, sizeof buf, pattern.c_str(), a, b);
  return buf;
}

// The names the game reads, written down independently of the manifest so
// that a name missing there is caught.
std::set<std::string> gameNames() {
  // These are the names that no loop below builds. The lookup compares whole strings, so capitals,
  // spaces and odd spellings count: a name tidied here alone would no longer match its manifest
  // entry.
  std::set<std::string> names = {"Complete_toy_Pattern_Bg.jpeg",
                                 "Level_Screen_Bg.jpeg",
                                 "TrainView_Train_view_Bg.jpeg",
                                 "Touch_color_bg.jpeg",
                                 "Start_With_Letter_view_bg.jpeg",
                                 "Makepair_pattern_1_bg.jpeg",
                                 "Makepair_pattern_2_bg.jpeg",
                                 "Board_view_bg.jpeg",
                                 "black_bg.jpeg",
                                 "popup.png",
                                 "PopUp_Close.png",
                                 "Setting_Play-Button.png",
                                 "Multi_Button.png",
                                 "Privacy_Policy.png",
                                 "Setting_Setting.png",
                                 "Setting_Rate-Us.png",
                                 "Setting_Sound-On.png",
                                 "Setting_Sound-Off.png",
                                 "Setting_More.png",
                                 "Setting_Share.png",
                                 "Setting_Home.png",
                                 "Setting_Menu.png",
                                 "TrainView_Track.png",
                                 "TrainView_Train_Engine.png",
                                 "TrainView_Engine_wheel_1.png",
                                 "TrainView_Engine_wheel_2.png",
                                 "TrainView_Joint.png",
                                 "TrainView_Train_window_Bg.png",
                                 "TrainView_White_wagon.png",
                                 "TrainView_Small_wheel_1.png",
                                 "TrainView_Small_wheel_2.png",
                                 "Correct_shape_Name_box.png",
                                 "Count_toys_Toy_box.png",
                                 "Count_toys_Num_box.png",
                                 "Board_View_Board.png",
                                 "Level_Change_Loading_Bar_Back.png",
                                 "Level_Change_Loadnig_line_inside.png",
                                 "yanhua.plist",
                                 "dress.plist",
                                 "ExplodingRing.plist",
                                 "Tool_Completion.plist",
                                 "Tap.mp3",
                                 "PLay_button.wav",
                                 "spa_glitter.mp3",
                                 "Fantastic!.mp3",
                                 "good.mp3",
                                 "I like it.mp3",
                                 "nice.mp3",
                                 "nice1.mp3",
                                 "ohwow.mp3",
                                 "Perfect.mp3",
                                 "Humdrift.mp3",
                                 "Marker Felt.ttf",
                                 "plumtoddle_icon.png"};
  // A numbered run of names: `pattern` takes one number, counted from 1 up to and including
  // `last`.
  struct Family {
    const char* pattern;
    int last;
  };
  // The first entry spells out Family so that the list's element type can be deduced; the bare
  // braces after it then convert to it. The last one, with 10, stands for Count_1.mp3 to
  // Count_10.mp3.
  for (const Family f : {Family{"Language_title_%d.png", 11},
                         {"Language_%d.png", 11},
                         {"Level_Screen_Engine_%d.png", 3},
                         {"TrainView_Color_Wagon_%d.png", 12},
                         {"TrainView_Color_Wagon_Small_%d.png", 12},
                         {"Correct_Color_%d.png", 8},
                         {"Correct_shape_%d.png", 9},
                         {"Bigger_Toy_%d.png", 4},
                         {"Smaller_Toy_%d.png", 4},
                         {"Toy_Count_%d.png", 10},
                         {"Start_with_latter_Toy_%d.png", 3},
                         {"Board_view_Toy_%d.png", 21},
                         {"Count_%d.mp3", 10}}) {
    for (int i = 1; i <= f.last; ++i) names.insert(format(f.pattern, i));
  }
  for (int n = 1; n <= 3; ++n) {
    for (int frame = 1; frame <= 5; ++frame) names.insert(format("CHARACTER_%d_Anim_%d.png", n, frame));
  }
  // Every piece has a Blank and a Color picture, so five sets of four pieces add 40 names.
  for (int set = 1; set <= 5; ++set) {
    for (int piece = 1; piece <= 4; ++piece) {
      names.insert(format("Makepair_pattern_%d_Blank_%d.png", set, piece));
      names.insert(format("Makepair_pattern_%d_Color_%d.png", set, piece));
    }
  }
  return names;
}

// Read in each test, so that a missing or malformed manifest fails every
// test instead of skipping them.
class AssetFiles : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps gtest from running the test's body, so no test goes on with a
  // list that was not read.
  void SetUp() override { ASSERT_NO_THROW(entries_ = readManifest(kManifest)); }
  static std::string path(const ManifestEntry& e) { return kAssets + "/" + e.name; }
  std::vector<ManifestEntry> entries_;
};

// Checks one direction only: every name from gameNames must be listed, while an entry that
// gameNames lacks passes. insert tells whether a name was new, so duplicates show up while the
// lookup set is being filled.
TEST_F(AssetFiles, ManifestListsEveryNameTheGameReads) {
  ASSERT_FALSE(entries_.empty());
  std::set<std::string> listed;
  for (const auto& e : entries_) EXPECT_TRUE(listed.insert(e.name).second) << "listed twice: " << e.name;
  for (const auto& name : gameNames()) EXPECT_TRUE(listed.count(name)) << "not in the manifest: " << name;
}

// Compares both ways: each entry must be a file on disk, then each thing on disk must be known to
// the manifest or to the sound figures. The checks are not fatal, so a run goes on past the first
// stray or missing file.
TEST_F(AssetFiles, FolderHoldsExactlyTheManifest) {
  std::set<std::string> listed;
  for (const auto& e : entries_) {
    listed.insert(e.name);
    EXPECT_TRUE(std::filesystem::is_regular_file(path(e))) << "missing: " << e.name;
  }
  // spoken clips beyond the manifest's and the language folders are the
  // voice test's (voice_files_test.cpp), which holds them to the measured figures
  const auto voices = readSoundFigures(kFigures);
  for (const auto& file : std::filesystem::directory_iterator(kAssets)) {
    const std::string name = file.path().filename().string();
    // The 2x folder is checked at the end against the picture names; left to the next branch, its
    // files would be looked up with "2x/" in front.
    if (file.is_directory() && file.path() == kSharp) continue;
    if (file.is_directory()) {  // a language's versions, each listed as "<code>/<name>"
      for (const auto& inner : std::filesystem::directory_iterator(file.path())) {
        const std::string listedAs = name + "/" + inner.path().filename().string();
        EXPECT_TRUE(listed.count(listedAs) || voices.count(listedAs)) << "not in the manifest: " << listedAs;
      }
      continue;
    }
    // README.md is the one name let through unlisted. The font's licence text gets no such
    // exception, so it has to be listed like the assets.
    EXPECT_TRUE(name == "README.md" || listed.count(name) || voices.count(name)) << "not in the manifest: " << name;
  }
  // The sharp folder is checked here for extras only. A picture without its sharp version fails in
  // the size test below, where the missing file reads as empty bytes and does not decode.
  std::set<std::string> pictures;
  for (const auto& e : entries_)
    if (e.kind == "png" || e.kind == "jpeg") pictures.insert(e.name);
  for (const auto& file : std::filesystem::directory_iterator(kSharp))
    EXPECT_TRUE(pictures.count(file.path().filename().string()))
        << "2x/ holds what is no picture of the manifest: " << file.path().filename().string();
}

// Both sizes of every picture: the one laid out at one pixel per unit, and
// the sharp one at exactly twice that (the game lays both out alike).
TEST_F(AssetFiles, PicturesDecodeAtTheirIntendedSizeAndAtTwiceIt) {
  // Counts the pictures checked, so that a manifest without a single png or jpeg entry fails
  // instead of passing with nothing compared.
  int checked = 0;
  for (const auto& e : entries_) {
    if (e.kind != "png" && e.kind != "jpeg") continue;
    for (const int scale : {1, 2}) {
      SCOPED_TRACE(e.name + (scale == 2 ? " (2x)" : ""));
      const Bytes data = readFile(scale == 1 ? path(e) : kSharp + "/" + e.name);
      const auto info = e.kind == "png" ? pngInfo(data) : jpegInfo(data);
      ASSERT_TRUE(info) << "does not decode as " << e.kind;
      // A picture listed as 100 by 40 must be exactly 100 by 40 in the asset folder and 200 by 80
      // in 2x.
      EXPECT_EQ(info->width, e.width * scale);
      EXPECT_EQ(info->height, e.height * scale);
      if (e.kind == "png") {
        EXPECT_TRUE(info->alpha) << "a sprite needs transparency";
      }
      ++checked;
    }
  }
  EXPECT_GT(checked, 0);
}

TEST_F(AssetFiles, SoundsAre44kHzWithTheirChannelsAndBitRate) {
  for (const auto& e : entries_) {
    if (e.kind != "mp3" && e.kind != "wav") continue;
    SCOPED_TRACE(e.name);
    const Bytes data = readFile(path(e));
    const auto info = e.kind == "mp3" ? mp3Info(data) : wavInfo(data);
    ASSERT_TRUE(info) << "does not parse as " << e.kind;
    EXPECT_EQ(info->sample_rate, 44100);
    EXPECT_EQ(info->channels, e.channels);
    // min_kbps is the lowest bit rate of all the frames, so a single frame under 128 fails a file
    // of variable rate.
    if (e.kind == "mp3") {
      EXPECT_GE(info->min_kbps, 128);
    }
    // At 44100 Hz this asks for more than 2205 samples per channel. Two MP3 frames, the fewest
    // mp3Info accepts, already hold 2304, so at that rate only a WAV can fall short.
    EXPECT_GT(info->seconds, 0.05);
    // effects and voices are short; the music loops for a while
    if (e.name == "Humdrift.mp3") {
      EXPECT_GE(info->seconds, 30.0);
    } else {
      EXPECT_LE(info->seconds, 3.0);
    }
  }
}

TEST_F(AssetFiles, ParticleFilesAreFiniteWithATexture) {
  std::set<std::string> listed;
  for (const auto& e : entries_) listed.insert(e.name);
  for (const auto& e : entries_) {
    if (e.kind != "plist") continue;
    SCOPED_TRACE(e.name);
    const auto dict = plistDict(path(e));
    ASSERT_TRUE(dict) << "not a property list with a dict";
    for (const char* key : {"maxParticles", "duration", "particleLifespan", "emitterType", "angle", "speed", "gravityx",
                            "gravityy", "startParticleSize", "finishParticleSize", "startColorRed", "startColorAlpha",
                            "finishColorAlpha", "blendFuncSource", "blendFuncDestination", "textureFileName"}) {
      EXPECT_TRUE(dict->count(key)) << "missing key " << key;
    }
    // at() throws on a missing key. The loop above has already recorded the failure, so a file
    // skipped here still fails the test.
    if (!dict->count("duration") || !dict->count("particleLifespan")) continue;
    // Zero and negative durations both fail, and 1.5 itself passes. Text that is not a number
    // makes stod throw, which gtest records as a failure.
    const double duration = std::stod(dict->at("duration"));
    EXPECT_GT(duration, 0.0) << "a celebration must stop emitting";
    EXPECT_LE(duration, 1.5);
    EXPECT_GT(std::stoi(dict->at("maxParticles")), 0);
    EXPECT_TRUE(listed.count(dict->at("textureFileName"))) << "texture file not shipped";
    ASSERT_TRUE(dict->count("textureImageData"));
    // The layers are undone one at a time, each with its own message: base64 and gzip first, then
    // the PNG inside, whose chunks and pixel data pngInfo checks.
    const auto png = gunzipBase64(dict->at("textureImageData"));
    ASSERT_TRUE(png) << "embedded texture is not base64 of gzip data";
    EXPECT_TRUE(pngInfo(*png)) << "embedded texture is not a PNG";
  }
}

// A missing font reads as empty bytes, which fontOk refuses; a missing licence makes file_size
// throw, which also fails the test. The size limit turns away an empty or token licence file.
TEST_F(AssetFiles, FontIsAnSfntWithItsLicenceBeside) {
  const Bytes font = readFile(kAssets + "/Marker Felt.ttf");
  EXPECT_TRUE(fontOk(font));
  EXPECT_GT(std::filesystem::file_size(kAssets + "/Marker Felt.LICENSE.txt"), 100u);
}

}  // namespace
}  // namespace plumtoddle::asset_test
