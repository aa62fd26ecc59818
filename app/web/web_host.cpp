#include "app/web/web_host.h"

#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace app {

void WebHost::SET_GAME_ANALITICS_DATA(const std::string& screen, const std::string& event, int value) {
  const nlohmann::json line = {{"analytics", {{"screen", screen}, {"event", event}, {"value", value}}}};
  emscripten_log(EM_LOG_CONSOLE, "%s", line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
}

void WebHost::showFullAd() { engine::logLine("host: full-screen ad asked for (the page shows none)"); }

void WebHost::extiDialog() { engine::logLine("host: exit dialog asked for (a page cannot close itself)"); }

void WebHost::open(const std::string& what, const std::string& url) {
  if (url.empty()) {
    engine::logLine("host: " + what + " has no web address set");
    return;
  }
  if (device_) device_->openUrl(url);
}

void WebHost::moreGames() { open("more games", links_.moreGames); }
void WebHost::rateUs() { open("rate us", links_.rateUs); }
void WebHost::shareApp() { open("share", links_.shareApp); }

}  // namespace app
