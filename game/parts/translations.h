// The game's language and what it says and shows in it: the table in the
// assets' "translations.json" (one entry per spoken file, with per language
// the text said and, for prompts, the title-box text shown).
#pragma once

#include <map>
#include <set>
#include <string>

namespace plumtoddle {

// Languages are numbered as the language popup stores them: 1 ar, 2 zh,
// 3 en, 4 fr, 5 de, 6 hi, 7 it, 8 ja, 9 ko, 10 ru, 11 es.
inline constexpr int kLanguages = 11;
inline constexpr int kEnglishLanguage = 3;
// "ar" for 1 ... "es" for 11; "en" for any other number.
std::string languageCode(int number);
// The number of a language code (its first two letters, either case); 0 for
// a language the game does not speak.
int languageNumberOfCode(const std::string& code);

// The game's language: the stored "set_language" when it is 1..11, else the
// device language when the game speaks it, else English.
int gameLanguageNumber();
// Points the asset lookup at the game's language, so every file with a
// version in that language (voices, the script's font) is taken from it.
void applyGameLanguage();

struct TranslationEntry {
  std::string file;                          // the spoken file, by its default name
  std::map<std::string, std::string> shown;  // language code -> title-box text
  std::map<std::string, std::string> said;   // language code -> spoken text
};

class Translations {
 public:
  // The table of the current asset folder, read once per folder. A missing
  // or malformed table is logged once and gives an empty table.
  static const Translations& current();
  // Reads a table from JSON text; false (and an empty table) when malformed.
  bool parse(const std::string& json);

  const TranslationEntry* find(const std::string& id) const;
  // The text shown for `id` in a language, else in English, else "".
  std::string shown(const std::string& id, const std::string& code) const;
  // Every spoken file the table names (the names with language versions).
  std::set<std::string> files() const;
  const std::map<std::string, TranslationEntry>& entries() const { return entries_; }
  // A text written for a grown-up ("labels": by id, per language) in a
  // language, else in English, else the id itself (never empty, so a
  // missing text shows as its name instead of nothing).
  std::string label(const std::string& id, const std::string& code) const;
  const std::map<std::string, std::map<std::string, std::string>>& labels() const { return labels_; }

 private:
  std::map<std::string, TranslationEntry> entries_;
  std::map<std::string, std::map<std::string, std::string>> labels_;  // id -> language code -> text
};

// The label `id` in the game's language.
std::string gameLabel(const std::string& id);

}  // namespace plumtoddle
