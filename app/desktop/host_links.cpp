#include "app/desktop/host_links.h"

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace platform {

HostLinks HostLinks::load(const std::string& dataDir) {
  HostLinks links;
  if (!dataDir.empty()) {
    const std::string path = dataDir + "/" + kFileName;
    std::ifstream in(path);
    if (in) {
      nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
      if (!j.is_object()) {
        engine::logLine("host: ignoring " + path + ": not a JSON object");
      } else {
        auto text = [&](const char* key) {
          auto it = j.find(key);
          return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        links.rateUs = text("rateUs");
        links.moreGames = text("moreGames");
        links.shareApp = text("shareApp");
      }
    }
  }
  auto fromEnv = [](const char* var, std::string& field) {
    if (const char* v = std::getenv(var); v && *v) field = v;
  };
  fromEnv("PLUMTODDLE_RATE_URL", links.rateUs);
  fromEnv("PLUMTODDLE_MORE_GAMES_URL", links.moreGames);
  fromEnv("PLUMTODDLE_SHARE_URL", links.shareApp);
  return links;
}

}  // namespace platform
