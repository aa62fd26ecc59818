// The web addresses behind the settings panel's rate, more-games and share
// buttons on the desktop. Each comes from the environment
// (PLUMTODDLE_RATE_URL, PLUMTODDLE_MORE_GAMES_URL, PLUMTODDLE_SHARE_URL) or
// else from "links.json" in the data folder:
//   {"rateUs": "https://...", "moreGames": "https://...", "shareApp": "https://..."}
// An address that is missing stays empty: the button then opens nothing.
#pragma once

#include <string>

#include "game/shell/link_host.h"

namespace platform {

using HostLinks = plumtoddle::HostLinks;

inline constexpr const char* kHostLinksFile = "links.json";
// Reads the environment and `dataDir`/links.json (a missing file is fine;
// a broken or unreadable one, or anything but a regular file, is logged in
// one line and ignored).
HostLinks loadHostLinks(const std::string& dataDir);

}  // namespace platform
