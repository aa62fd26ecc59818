/*
 * Gathers the three addresses in two passes: the JSON file fills them first, then each environment
 * variable that is not empty replaces its own field. A file that cannot be used leaves the fields
 * empty and the second pass still runs.
 */
#include "app/desktop/host_links.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/regular_file.h"

namespace platform {

HostLinks loadHostLinks(const std::string& dataDir) {
  HostLinks links;
  if (!dataDir.empty()) {
    const std::string path = dataDir + "/" + kHostLinksFile;
    std::string text, why;
    // Three addresses: anything much larger is not a links file.
    constexpr size_t kMaxLinksBytes = 64 * 1024;
    switch (engine::readRegularFile(path, text, why, kMaxLinksBytes)) {
      case engine::FileRead::Missing:
        break;
      case engine::FileRead::TooLarge:
      case engine::FileRead::Unreadable:
        engine::logLine("host: ignoring " + path + ": " + why);
        break;
      case engine::FileRead::Read: {
        // Without exceptions a syntax error yields a discarded value, which is not an object
        // either, so broken JSON and a valid array both end in the check below.
        const nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
        if (!j.is_object()) {
          engine::logLine("host: ignoring " + path + ": not a JSON object");
          break;
        }
        auto address = [&](const char* key) {
          auto it = j.find(key);
          return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        links.rateUs = address("rateUs");
        links.moreGames = address("moreGames");
        links.shareApp = address("shareApp");
        break;
      }
    }
  }
  // An empty variable counts as unset: it cannot blank out an address the file gave.
  auto fromEnv = [](const char* var, std::string& field) {
    if (const char* v = std::getenv(var); v && *v) field = v;
  };
  fromEnv("PLUMTODDLE_RATE_URL", links.rateUs);
  fromEnv("PLUMTODDLE_MORE_GAMES_URL", links.moreGames);
  fromEnv("PLUMTODDLE_SHARE_URL", links.shareApp);
  return links;
}

}  // namespace platform
