#include "game/parts/language_title.h"

#include <cctype>

#include "engine/actions.h"

namespace plumtoddle {

namespace {

constexpr int kEnglish = 3;

int deviceLanguageNumber(const std::string& code) {
  std::string two;
  for (size_t i = 0; i < code.size() && i < 2; ++i)
    two += static_cast<char>(std::tolower(static_cast<unsigned char>(code[i])));
  static const struct {
    const char* code;
    int number;
  } kTable[] = {{"ar", 1}, {"zh", 2}, {"fr", 4}, {"de", 5}, {"ja", 8}, {"ko", 9}, {"ru", 10}, {"es", 11}};
  for (const auto& entry : kTable)
    if (two == entry.code) return entry.number;
  return kEnglish;
}

}  // namespace

bool isLanguageNumber(int n) { return n >= 1 && n <= kTitleLanguages; }

int titleLanguageNumber(int storedLanguage, const std::string& deviceLanguage) {
  return isLanguageNumber(storedLanguage) ? storedLanguage : deviceLanguageNumber(deviceLanguage);
}

std::string languageTitlePicture(int language) { return "Language_title_" + std::to_string(language) + ".png"; }

std::unique_ptr<engine::Action> rockingTitle() {
  return engine::RepeatForever::create(
      engine::Sequence::create(engine::RotateTo::create(0.5, -3.0f), engine::RotateTo::create(0.5, 3.0f)));
}

}  // namespace plumtoddle
