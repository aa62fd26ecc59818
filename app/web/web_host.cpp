/*
 * Answers the game's host calls in a browser with log output alone: analytics become one JSON line
 * on the console, ad and exit requests a plain message.
 */
#include "app/web/web_host.h"

#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace app {

void WebHost::SET_GAME_ANALITICS_DATA(const std::string& screen, const std::string& event, int value) {
  const nlohmann::json line = {{"analytics", {{"screen", screen}, {"event", event}, {"value", value}}}};
  // The replace handler substitutes invalid UTF-8, on which dump() would otherwise throw; passing
  // the text through "%s" keeps percent signs in it from being read as formats.
  emscripten_log(EM_LOG_CONSOLE, "%s", line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
}

void WebHost::showFullAd() { engine::logLine("host: full-screen ad asked for (the page shows none)"); }

void WebHost::extiDialog() { engine::logLine("host: exit dialog asked for (a page cannot close itself)"); }

}  // namespace app
