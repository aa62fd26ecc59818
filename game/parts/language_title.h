// The language title, one picture per language, that the title screen and
// the board's loading screen both show: which one, and how it rocks.
#pragma once

#include <memory>
#include <string>

#include "engine/action.h"

namespace plumtoddle {

// Languages are numbered 1..11 (3 is English).
inline constexpr int kTitleLanguages = 11;
bool isLanguageNumber(int n);

// The title picture number for a stored "set_language" value and a device
// language code: the stored choice when it is 1..11, else by the code's first
// two letters in either case. Hindi (6) and Italian (7) come only from a
// stored choice; a device language without a title of its own gives 3.
int titleLanguageNumber(int storedLanguage, const std::string& deviceLanguage);

// "Language_title_<language>.png"
std::string languageTitlePicture(int language);

// Rocking forever: rotate to -3 degrees in 0.5 s, then to 3 degrees in 0.5 s.
std::unique_ptr<engine::Action> rockingTitle();

}  // namespace plumtoddle
