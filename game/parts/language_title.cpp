#include "game/parts/language_title.h"

#include "engine/actions.h"
#include "game/parts/translations.h"

namespace plumtoddle {

namespace {

// The title pictures of Hindi and Italian are shown only when chosen in the
// popup; a device in those languages gets the English title.
int deviceLanguageNumber(const std::string& code) {
  const int number = languageNumberOfCode(code);
  return number == 0 || number == 6 || number == 7 ? kEnglishLanguage : number;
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
