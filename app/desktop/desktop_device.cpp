/*
 * Settles the language once, when the device is built, and decides for each web address whether it
 * is opened. A language given by the caller wins; otherwise SDL's locales and then the environment
 * are searched, each candidate passing through languageOfLocale. An address must pass the web
 * check and the kiosk check before the sink or the browser sees it.
 */
#include "app/desktop/desktop_device.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>

#include "engine/log.h"
#include "engine/web_address.h"

namespace platform {

DesktopDevice::DesktopDevice(std::string language, bool openInBrowser)
    : language_(language.empty() ? languageOfSystem() : std::move(language)), openInBrowser_(openInBrowser) {}

// The third character tells a two-letter code from a longer word: "fr_CA" gives "fr", "eng" gives
// nothing.
std::string DesktopDevice::languageOfLocale(const std::string& locale) {
  if (locale.size() < 2) return {};
  const auto a = static_cast<unsigned char>(locale[0]), b = static_cast<unsigned char>(locale[1]);
  if (!std::isalpha(a) || !std::isalpha(b)) return {};
  if (locale.size() > 2 && std::isalpha(static_cast<unsigned char>(locale[2])))
    return {};  // "C.UTF-8" is not, "POSIX" neither
  return {char(std::tolower(a)), char(std::tolower(b))};
}

std::string DesktopDevice::chooseLanguage(const std::vector<std::string>& preferredLocales, const Getenv& getenv) {
  for (const std::string& locale : preferredLocales)
    if (std::string code = languageOfLocale(locale); !code.empty()) return code;
  if (const char* list = getenv("LANGUAGE")) {
    const std::string s = list;
    // A missing colon counts as the end of the string, so the last entry is tried too and start
    // then passes the bound. For "C:de", "C" gives nothing, start becomes 2 and "de" is returned.
    for (size_t start = 0; start <= s.size();) {
      const size_t colon = std::min(s.find(':', start), s.size());
      if (std::string code = languageOfLocale(s.substr(start, colon - start)); !code.empty()) return code;
      start = colon + 1;
    }
  }
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = getenv(var);
    if (!v || !*v) continue;
    // The first variable that is set decides, as for every program.
    std::string code = languageOfLocale(v);
    // With LC_ALL=C and LANG=fr_FR the answer is "en"; LANG is not reached.
    return code.empty() ? "en" : code;
  }
  return "en";
}

std::vector<std::string> DesktopDevice::preferredLocales() {
  std::vector<std::string> out;
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return out;
  for (const SDL_Locale* l = locales; l->language; ++l)
    out.push_back(l->country ? std::string(l->language) + "_" + l->country : std::string(l->language));
  SDL_free(locales);
  return out;
}

std::string DesktopDevice::languageOfSystem() {
  const std::string code = chooseLanguage(preferredLocales(), [](const char* name) { return std::getenv(name); });
  engine::logAt(engine::LogLevel::Debug, "device: the system's language is " + code);
  return code;
}

bool DesktopDevice::openUrl(const std::string& url) {
  if (!engine::isWebAddress(url)) {
    engine::logLine("device: refused to open a non-web address");
    return false;
  }
  if (!opensUrls_) {
    engine::logAt(engine::LogLevel::Info, "device: a kiosk opens no web address");
    return false;
  }
  // Reported before the browser is tried, so the event is sent even when SDL then fails.
  if (sink_) sink_({{"type", "url"}, {"url", url}});
  if (!openInBrowser_) {
    engine::logAt(engine::LogLevel::Info, "device: web address not opened in a run without a desktop: " + url);
    return true;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    engine::logLine("device: cannot open " + url + ": " + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace platform
