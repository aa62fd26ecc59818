#include "app/web/language_packs.h"

#include <emscripten/emscripten.h>

#include "engine/assets.h"
#include "engine/director.h"

namespace {

// page.js: fetches the pack once, then calls plumtoddle_language_pack_arrived.
EM_JS(void, plumtoddle_page_fetch_language_pack, (const char* code), {
  if (Module.plumtoddleFetchLanguagePack) Module.plumtoddleFetchLanguagePack(UTF8ToString(code));
});

// Two lowercase letters: the only codes a pack is named by.
bool isLanguageCode(const std::string& code) {
  return code.size() == 2 && code[0] >= 'a' && code[0] <= 'z' && code[1] >= 'a' && code[1] <= 'z';
}

}  // namespace

namespace app {

void askForLanguagePack(const std::string& code) {
  if (code == "en" || !isLanguageCode(code)) return;
  plumtoddle_page_fetch_language_pack(code.c_str());
}

}  // namespace app

extern "C" EMSCRIPTEN_KEEPALIVE void plumtoddle_language_pack_arrived(const char* code) {
  if (code) engine::Director::get().assets().forgetLanguageVersions(code);
}
