// The other languages' voices and fonts are not in the first download: the
// page fetches one pack per language (lang/<code>.pack) when the game first
// speaks it, writes its files under the assets' language folder and tells
// the game, which then takes the language's versions. Until then, and for
// good when a pack cannot be fetched, the default files play, as for any
// missing language file.
#pragma once

#include <string>

namespace app {

// Asks the page for the pack of the language `code` (nothing for English,
// the default files). The page fetches each pack at most once.
void askForLanguagePack(const std::string& code);

}  // namespace app

extern "C" {
// The page has written the pack of `code` into the asset folder.
void plumtoddle_language_pack_arrived(const char* code);
}
