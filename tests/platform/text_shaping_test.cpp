// Text in every language the game speaks: the script and direction the
// shaper is given, and every title of the translation table drawn in its
// language's font, with every character in the font, fitting its box, and
// drawn sharp at twice the pixels with the same layout.
#include <SDL_ttf.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "offscreen_fixture.h"
#include "platform/sdl/text_script.h"

namespace {

using nlohmann::json;

TEST(TextScript, TheFirstLetterOutsideLatinDecides) {
  struct Case {
    const char* text;
    const char* script;
    bool rtl;
  };
  const Case cases[] = {
      {"Touch The Blue Rose", "Latn", false},
      {"", "Latn", false},
      {"أين الوردة الزرقاء؟", "Arab", true},
      {"ب", "Arab", true},
      {"अंग्रेज़ी नाम B से शुरू", "Deva", false},
      {"B से शुरू", "Deva", false},  // a Latin letter first keeps the sentence Devanagari
      {"Нажми на синюю розу", "Cyrl", false},
      {"点一点蓝色的玫瑰", "Hani", false},
      {"あおい ばらを さわってね", "Hira", false},
      {"ピンクの ばら", "Kana", false},
      {"파란 장미를 눌러 봐", "Hang", false},
      {"ㄱ으로", "Hang", false},
      {"\xff\xfe broken \xe0\x80", "Latn", false},  // broken UTF-8 is skipped, never read past the end
      {"\xd8", "Latn", false},
  };
  for (const Case& c : cases) {
    const platform::TextScript s = platform::textScript(c.text);
    EXPECT_STREQ(s.name, c.script) << c.text;
    EXPECT_EQ(s.rightToLeft, c.rtl) << c.text;
  }
}

std::vector<uint32_t> codePoints(const std::string& s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = s[i];
    const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    uint32_t cp = n == 1 ? c : c & (0x7F >> n);
    for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
    out.push_back(cp);
    i += n;
  }
  return out;
}

class TitleTexts : public plumtoddle_test::OffscreenTest {
 protected:
  static std::string assets() { return PLUMTODDLE_ASSET_DIR; }
  // The game's font in a language: its own version, else the default.
  static std::string fontOf(const std::string& code) {
    const std::string own = assets() + "/" + code + "/Marker Felt.ttf";
    return std::filesystem::exists(own) ? own : assets() + "/Marker Felt.ttf";
  }
};

// Unshrunk, every title stays within 14 units of the title box's ends (460
// units wide), so the frame's fitting to the box's white field shrinks it
// only a little (title_pixels_test checks where it is drawn); the labels are
// 30-point, the big letter 120-point (design units at a 1024 x 768 screen
// are pixels).
TEST_F(TitleTexts, EveryTitleInEveryLanguageHasItsGlyphsAndFitsItsBox) {
  std::ifstream in(assets() + "/translations.json");
  const json table = json::parse(in);
  int checked = 0;
  for (const json& entry : table["texts"]) {
    const std::string id = entry["id"];
    const bool letter = id.rfind("Letter_", 0) == 0;
    for (const json& language : table["languages"]) {
      const std::string code = language["code"];
      if (!entry.contains(code) || !entry[code].contains("show")) continue;
      const std::string text = entry[code]["show"];
      SCOPED_TRACE(id + " " + code + ": " + text);
      const std::string font = fontOf(code);
      TTF_Font* f = TTF_OpenFont(font.c_str(), 30);
      ASSERT_NE(f, nullptr) << font;
      for (uint32_t cp : codePoints(text)) {
        if (cp != ' ') {
          EXPECT_TRUE(TTF_GlyphIsProvided32(f, cp)) << "no glyph U+" << std::hex << cp << " in " << font;
        }
      }
      TTF_CloseFont(f);

      auto texture = fonts_->render(font, letter ? 120.0f : 30.0f, text, {255, 0, 0}, 1);
      ASSERT_TRUE(texture);
      EXPECT_GT(texture->width(), 0);
      // Sharp text for the 2x pictures: twice the pixels, the same layout.
      auto sharp = fonts_->render(font, letter ? 120.0f : 30.0f, text, {255, 0, 0}, 2);
      ASSERT_TRUE(sharp);
      EXPECT_EQ(sharp->size(), texture->size());
      const platform::SdlPicturePlace place = platform::sdlPlaceOf(sharp.get());
      EXPECT_EQ(place.pixelWidth, 2 * sharp->width());
      EXPECT_EQ(place.pixelHeight, 2 * sharp->height());
      if (letter) {  // beside the boxes, between the train and the title
        EXPECT_LE(texture->width(), 200);
        EXPECT_LE(texture->height(), 260);
      } else {
        EXPECT_LE(texture->width(), 460 - 2 * 14);
        EXPECT_LE(texture->height(), 84);
      }
      ++checked;
    }
  }
  EXPECT_GE(checked, 11 * 23);
}

// The grown-ups' texts (the parental gate, its notices, the parents'
// corner): every character in the language's font, and each as wide as its
// place allows at the size it is drawn (the question with its widest number
// words).
TEST_F(TitleTexts, EveryGrownupTextInEveryLanguageHasItsGlyphsAndFitsItsPlace) {
  std::ifstream in(assets() + "/translations.json");
  const json labels = json::parse(in)["labels"];
  struct Place {
    std::string id;
    float size, width;
  };
  const std::vector<Place> places = {
      {"gate_title", 40, 560},      {"gate_question", 36, 560},     {"gate_hint", 26, 560},
      {"gate_locked", 26, 440},     {"link_none", 26, 440},         {"parents_title", 40, 520},
      {"parents_sound", 32, 300},   {"parents_language", 32, 300},  {"parents_analytics", 32, 300},
      {"parents_on", 26, 180},      {"parents_off", 26, 180},       {"parents_recorded", 19, 620},
      {"parents_clear", 26, 220},   {"parents_clear_ask", 34, 620}, {"parents_yes", 26, 220},
      {"parents_no", 26, 220},      {"parents_cleared", 28, 620},   {"parents_version", 20, 620},
      {"parents_credits", 18, 620}, {"parents_licences", 14, 620}};
  int checked = 0;
  const json languages = json::parse(std::ifstream(assets() + "/translations.json"))["languages"];
  for (const auto& [id, byLanguage] : labels.items()) {
    for (const json& language : languages) {
      const std::string code = language["code"];
      // What the game shows: the language's own text, else the English.
      std::string text = byLanguage.contains(code) ? byLanguage[code] : byLanguage["en"];
      for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{'))
        text.erase(open, text.find('}', open) - open + 1);  // "{a}" is filled in
      const std::string font = fontOf(code);
      SCOPED_TRACE(id + " " + code + ": " + text);
      TTF_Font* f = TTF_OpenFont(font.c_str(), 30);
      ASSERT_NE(f, nullptr) << font;
      for (uint32_t cp : codePoints(text)) {
        if (cp != ' ' && cp != '\n') {
          EXPECT_TRUE(TTF_GlyphIsProvided32(f, cp)) << "no glyph U+" << std::hex << cp << " in " << font;
        }
      }
      for (char digit = '0'; digit <= '9'; ++digit) EXPECT_TRUE(TTF_GlyphIsProvided32(f, uint32_t(digit)));
      TTF_CloseFont(f);
      ++checked;
    }
  }
  EXPECT_EQ(checked, 11 * static_cast<int>(labels.size()));

  for (const Place& place : places) {
    ASSERT_TRUE(labels.contains(place.id)) << place.id;
    for (const auto& [code, value] : labels[place.id].items()) {
      std::string text = value;
      if (place.id == "gate_question") {
        // The widest pair of number words this language has.
        std::string widest;
        int widestWidth = 0;
        for (int n = 1; n <= 9; ++n) {
          const std::string word = labels["gate_number_" + std::to_string(n)][code];
          auto t = fonts_->render(fontOf(code), place.size, word, {0, 0, 0}, 1);
          if (t && t->width() > widestWidth) {
            widestWidth = t->width();
            widest = word;
          }
        }
        for (const char* name : {"{a}", "{b}"}) text.replace(text.find(name), 3, widest);
      }
      SCOPED_TRACE(place.id + " " + code + ": " + text);
      auto texture = fonts_->render(fontOf(code), place.size, text, {255, 0, 0}, 1);
      ASSERT_TRUE(texture);
      EXPECT_LE(texture->width(), place.width);
    }
  }
}

}  // namespace
