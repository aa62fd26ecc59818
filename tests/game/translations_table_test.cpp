// The translation table as the game and the voice generator read it: every
// spoken text in every language, the titles, the English titles the game
// falls back on, and a first-letter question whose answer is right in each
// language.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/minigames/bigger_smaller.h"
#include "game/minigames/correct_color.h"
#include "game/minigames/correct_shape.h"
#include "game/minigames/startwith_latter.h"
#include "game/parts/translations.h"
#include "tests/support/stage_games.h"

namespace plumtoddle::testing {
namespace {

using nlohmann::json;

std::string tableText() {
  std::ifstream in(std::string(PLUMTODDLE_ASSET_DIR) + "/translations.json", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The first code point of UTF-8 text, katakana folded onto hiragana (the
// first sound of ボール is written ぼ) and a Hangul syllable taken by its
// first consonant (공 starts with ㄱ).
uint32_t firstSound(const std::string& s) {
  if (s.empty()) return 0;
  const unsigned char c = s[0];
  const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  uint32_t cp = n == 1 ? c : c & (0x7F >> n);
  for (int k = 1; k < n && k < static_cast<int>(s.size()); ++k) cp = (cp << 6) | (s[k] & 0x3F);
  if (cp >= 0x30A1 && cp <= 0x30F6) cp -= 0x60;
  static constexpr uint32_t kInitials[] = {0x3131, 0x3132, 0x3134, 0x3137, 0x3138, 0x3139, 0x3141,
                                           0x3142, 0x3143, 0x3145, 0x3146, 0x3147, 0x3148, 0x3149,
                                           0x314A, 0x314B, 0x314C, 0x314D, 0x314E};
  if (cp >= 0xAC00 && cp <= 0xD7A3) cp = kInitials[(cp - 0xAC00) / 588];
  if (cp >= 'a' && cp <= 'z') cp -= 32;
  return cp;
}

TEST(TranslationTable, EveryTextInEveryLanguageWithOneFileEach) {
  Translations table;
  ASSERT_TRUE(table.parse(tableText()));
  std::set<std::string> files;
  for (const auto& [id, entry] : table.entries()) {
    SCOPED_TRACE(id);
    // The exit question's words are for the grown-up who quits: shown, never said.
    const bool shownOnly = id.rfind("Exit_", 0) == 0;
    if (shownOnly) {
      EXPECT_TRUE(entry.file.empty() && entry.said.empty());
    } else {
      EXPECT_TRUE(files.insert(entry.file).second) << "two texts for " << entry.file;
    }
    const bool spokenOnly = id.rfind("Praise_", 0) == 0 || (id.rfind("Count_", 0) == 0 && id != "Count_toys");
    for (int n = 1; n <= kLanguages; ++n) {
      const std::string code = languageCode(n);
      EXPECT_TRUE(shownOnly || !(entry.said.count(code) == 0 || entry.said.at(code).empty()))
          << "nothing said in " << code;
      if (!spokenOnly) {
        EXPECT_FALSE(entry.shown.count(code) == 0 || entry.shown.at(code).empty()) << "no title in " << code;
      }
    }
  }
  // What the game asks for: every question, letter, praise word and number.
  for (int i = 1; i <= 8; ++i) EXPECT_TRUE(table.find("Correct_Color_" + std::to_string(i)));
  for (int i = 1; i <= 9; ++i) EXPECT_TRUE(table.find("Correct_shape_" + std::to_string(i)));
  for (int i = 1; i <= 2; ++i) EXPECT_TRUE(table.find("Bigger_smaller_" + std::to_string(i)));
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(table.find("StartWith_Latter_" + std::to_string(i)));
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(table.find("Letter_" + std::to_string(i)));
  for (int i = 1; i <= 10; ++i) EXPECT_TRUE(files.count("Count_" + std::to_string(i) + ".mp3"));
  for (const char* praise :
       {"Fantastic!.mp3", "good.mp3", "I like it.mp3", "nice.mp3", "nice1.mp3", "ohwow.mp3", "Perfect.mp3"})
    EXPECT_TRUE(files.count(praise)) << praise;
  // Every learning game of the stage table asks its question from the table:
  // by its class name, or by the class name and a number.
  for (const std::string& game : stageTableGames()) {
    bool asked = table.find(game) != nullptr;
    for (const auto& [id, entry] : table.entries())
      asked |= id.rfind(game + "_", 0) == 0 && id.size() > game.size() + 1 &&
               std::isdigit(static_cast<unsigned char>(id[game.size() + 1]));
    EXPECT_TRUE(asked) << "no question of " << game << " in the table";
  }
  for (const char* word : {"Exit_question", "Exit_play_on", "Exit_quit"}) EXPECT_TRUE(table.find(word)) << word;
}

// The game's own English titles (shown when the table cannot be read) are
// the table's English titles, spelled right.
TEST(TranslationTable, EnglishTitlesAreTheGamesOwn) {
  Translations table;
  ASSERT_TRUE(table.parse(tableText()));
  for (int i = 1; i <= Correct_Color::kCount; ++i)
    EXPECT_EQ(table.shown("Correct_Color_" + std::to_string(i), "en"),
              PickItemGame::prompt(Correct_Color::kDescription, i));
  for (int i = 1; i <= Correct_shape::kCount; ++i)
    EXPECT_EQ(table.shown("Correct_shape_" + std::to_string(i), "en"),
              PickItemGame::prompt(Correct_shape::kDescription, i));
  for (int mode = 1; mode <= 2; ++mode)
    EXPECT_EQ(table.shown("Bigger_smaller_" + std::to_string(mode), "en"),
              PickItemGame::prompt(Bigger_smaller::kDescription, 1, mode));
  for (int letter = 1; letter <= StartWith_Latter::kToys; ++letter)
    EXPECT_EQ(table.shown("StartWith_Latter_" + std::to_string(letter), "en"), StartWith_Latter::prompt(letter));
  EXPECT_EQ(table.shown("Correct_shape_4", "en"), "Touch The Octagon Shape");
  EXPECT_EQ(table.shown("Correct_shape_6", "en"), "Touch The Pyramid Shape");
  EXPECT_EQ(table.shown("StartWith_Latter_2", "en"), "Start With Letter C");
}

// Per language the three letters differ, each title shows its letter, and
// where the letter is the language's own the toy's name starts with it.
TEST(TranslationTable, FirstLettersAreRightInTheLanguageSpoken) {
  const json doc = json::parse(tableText());
  Translations table;
  ASSERT_TRUE(table.parse(tableText()));
  const json& choices = doc["startwith_latter"]["choices"];
  for (int n = 1; n <= kLanguages; ++n) {
    const std::string code = languageCode(n);
    SCOPED_TRACE(code);
    ASSERT_TRUE(choices.contains(code));
    const json& choice = choices[code];
    const std::string how = choice["how"];
    ASSERT_TRUE(how == "native" || how == "english");
    std::set<std::string> letters;
    for (int k = 0; k < 3; ++k) {
      const std::string letter = choice["letters"][k];
      const std::string toy = choice["toy_names"][k];
      letters.insert(letter);
      EXPECT_EQ(table.shown("Letter_" + std::to_string(k + 1), code), letter);
      EXPECT_NE(table.shown("StartWith_Latter_" + std::to_string(k + 1), code).find(letter), std::string::npos);
      EXPECT_EQ(firstSound(toy), firstSound(letter)) << toy << " does not start with " << letter;
      if (how == "english") {
        EXPECT_EQ(std::string("BCD").substr(k, 1), letter) << "Ball, Car, Duck";
      }
    }
    EXPECT_EQ(letters.size(), 3u);
  }
}

TEST(TranslationTable, AMalformedTableIsEmptyNotACrash) {
  for (const char* text :
       {"", "{", "[]", "{\"texts\": 3}", "{\"texts\": [1, {\"id\": 2}, {\"id\": \"x\", \"en\": 5}]}"}) {
    Translations table;
    table.parse(text);
    EXPECT_EQ(table.shown("Count_toys", "en"), "") << text;
    EXPECT_EQ(table.find("Count_toys"), nullptr) << text;
  }
}

}  // namespace
}  // namespace plumtoddle::testing
