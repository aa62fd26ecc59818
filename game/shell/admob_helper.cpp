/*
 * Static calls from the screens end up here and go to the current Host, after leaving an event in
 * the director's recorder, so a call leaves its trace even when no host is set. Calls without
 * arguments go through forward(); the analytics call follows the same order by hand, as it carries
 * values and can be switched off. opensLink is a plain question and records nothing.
 */
#include "game/shell/admob_helper.h"

#include <nlohmann/json.hpp>

#include "engine/director.h"
#include "engine/event_recorder.h"
#include "game/shell/host.h"
#include "game/shell/settings_keys.h"

namespace plumtoddle {

namespace {

void recordCall(const char* op, nlohmann::json args = nlohmann::json::array()) {
  engine::Director::get().events().record({{"type", "host"}, {"op", op}, {"args", std::move(args)}});
}

// Records the call, then hands it to the host when there is one.
template <class Call>
void forward(const char* op, Call call) {
  recordCall(op);
  if (Host* host = currentHost()) call(*host);
}

}  // namespace

void AdmobHelper::SET_GAME_ANALITICS_DATA(const char* screen, const char* event, int value) {
  // Switched off in the parents' corner: nothing is recorded or sent.
  if (!keys::isAnalyticsOn()) return;
  // Building a std::string from a null pointer is undefined, so null becomes empty text here.
  const std::string s = screen ? screen : "";
  const std::string e = event ? event : "";
  recordCall("SET_GAME_ANALITICS_DATA", nlohmann::json::array({s, e, value}));
  if (Host* host = currentHost()) host->SET_GAME_ANALITICS_DATA(s, e, value);
}

void AdmobHelper::showAdFullScreen() {
  forward("showFullAd", [](Host& h) { h.showFullAd(); });
}
void AdmobHelper::exitDialog() {
  forward("extiDialog", [](Host& h) { h.extiDialog(); });
}
void AdmobHelper::moreGames() {
  forward("moreGames", [](Host& h) { h.moreGames(); });
}
void AdmobHelper::rateUs() {
  forward("rateUs", [](Host& h) { h.rateUs(); });
}
void AdmobHelper::shareApp() {
  forward("shareApp", [](Host& h) { h.shareApp(); });
}
bool AdmobHelper::opensLink(HostLink which) {
  const Host* host = currentHost();
  return host && host->opensLink(which);
}

}  // namespace plumtoddle
