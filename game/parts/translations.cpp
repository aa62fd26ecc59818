/*
 * Loads the table of spoken texts and labels from JSON, works out which language the game uses,
 * and looks texts up with English as the fallback. Translations::current() holds the one shared
 * table and reloads it when the resolved path changes. gameLabel() joins the two halves: it takes
 * the language number from the store or the device, turns it into a code and asks the shared
 * table.
 */
#include "game/parts/translations.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/assets.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/regular_file.h"
#include "engine/store.h"
#include "game/shell/settings_keys.h"

namespace plumtoddle {

namespace {

// The position is the stored language number minus one, and the same codes are the keys in the
// JSON. Reordering them would change the meaning of a saved choice.
constexpr const char* kCodes[kLanguages] = {"ar", "zh", "en", "fr", "de", "hi", "it", "ja", "ko", "ru", "es"};
constexpr const char* kTableFile = "translations.json";
// The label font; each script's font is its language version.
constexpr const char* kFont = "Marker Felt.ttf";

}  // namespace

std::string languageCode(int number) { return number >= 1 && number <= kLanguages ? kCodes[number - 1] : "en"; }

// "FR-ca" is cut and lowered to "fr" and gives 4; "fil" becomes "fi", matches nothing and gives 0,
// as does a code of a single letter.
int languageNumberOfCode(const std::string& code) {
  std::string two;
  for (size_t i = 0; i < code.size() && i < 2; ++i)
    two += static_cast<char>(std::tolower(static_cast<unsigned char>(code[i])));
  for (int n = 1; n <= kLanguages; ++n)
    if (two == kCodes[n - 1]) return n;
  return 0;
}

int gameLanguageNumber() {
  // The default 0 lies outside 1..11, so a missing setting falls through to the device language.
  const int stored = engine::Director::get().store().getInt(keys::kSetLanguage, 0);
  if (stored >= 1 && stored <= kLanguages) return stored;
  const int device = languageNumberOfCode(engine::Director::get().device().languageCode());
  return device ? device : kEnglishLanguage;
}

void applyGameLanguage() {
  engine::AssetPaths& assets = engine::Director::get().assets();
  std::set<std::string> names = Translations::current().files();
  names.insert(kFont);
  assets.setLocalizedNames(std::move(names));
  assets.setLanguage(languageCode(gameLanguageNumber()));
}

// The reference stays valid, but a changed path refills the same table, so pointers from find()
// must not be kept across such a change.
const Translations& Translations::current() {
  static std::string loadedFrom;
  static Translations table;
  static bool loaded = false;
  const auto path = engine::Director::get().assets().resolve(kTableFile);
  const std::string where = path.value_or("");
  if (loaded && where == loadedFrom) return table;
  // Both are set before the read, so a table that fails to load is tried and logged once, not
  // again for each label while the path stays the same.
  loaded = true;
  loadedFrom = where;
  // Eleven languages' texts: far below the bound.
  constexpr size_t kMaxTableBytes = 4 * 1024 * 1024;
  std::string text, why;
  if (engine::readRegularFile(where, text, why, kMaxTableBytes) != engine::FileRead::Read || !table.parse(text))
    engine::logLine("translations: cannot read " + where + "; the game speaks English");
  return table;
}

bool Translations::parse(const std::string& json) {
  entries_.clear();
  labels_.clear();
  // With exceptions turned off, bad JSON comes back as a discarded value. Below this check, a part
  // of the wrong type is skipped by itself and the rest still loads.
  const auto doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("texts") || !doc["texts"].is_array()) return false;
  for (const auto& text : doc["texts"]) {
    if (!text.is_object() || !text.contains("id") || !text["id"].is_string()) continue;
    TranslationEntry entry;
    if (text.contains("file") && text["file"].is_string()) entry.file = text["file"];
    for (const char* code : kCodes) {
      if (!text.contains(code) || !text[code].is_object()) continue;
      const auto& lang = text[code];
      if (lang.contains("show") && lang["show"].is_string()) entry.shown[code] = lang["show"];
      if (lang.contains("say") && lang["say"].is_string()) entry.said[code] = lang["say"];
    }
    // When two entries share an id, the later one replaces the earlier whole.
    entries_[text["id"].get<std::string>()] = std::move(entry);
  }
  if (doc.contains("labels") && doc["labels"].is_object()) {
    for (const auto& [id, byLanguage] : doc["labels"].items()) {
      if (!byLanguage.is_object()) continue;
      for (const char* code : kCodes)
        if (byLanguage.contains(code) && byLanguage[code].is_string()) labels_[id][code] = byLanguage[code];
    }
  }
  return true;
}

std::string Translations::label(const std::string& id, const std::string& code) const {
  auto it = labels_.find(id);
  if (it == labels_.end()) return id;
  // An empty text counts as missing: an empty "fr" text falls to "en", and if that is empty too
  // the id is returned.
  for (const std::string& c : {code, std::string("en")})
    if (auto text = it->second.find(c); text != it->second.end() && !text->second.empty()) return text->second;
  return id;
}

std::string gameLabel(const std::string& id) {
  return Translations::current().label(id, languageCode(gameLanguageNumber()));
}

const TranslationEntry* Translations::find(const std::string& id) const {
  auto it = entries_.find(id);
  return it == entries_.end() ? nullptr : &it->second;
}

std::string Translations::shown(const std::string& id, const std::string& code) const {
  const TranslationEntry* entry = find(id);
  // Unlike label(), a missing text gives "" here, not the id.
  if (!entry) return "";
  if (auto it = entry->shown.find(code); it != entry->shown.end() && !it->second.empty()) return it->second;
  if (auto it = entry->shown.find("en"); it != entry->shown.end()) return it->second;
  return "";
}

std::set<std::string> Translations::files() const {
  std::set<std::string> names;
  for (const auto& [id, entry] : entries_)
    if (!entry.file.empty()) names.insert(entry.file);
  return names;
}

}  // namespace plumtoddle
