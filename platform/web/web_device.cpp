/*
 * Fixes the language once, at construction, and puts an address through two checks: the engine's
 * own, then the browser's answer. A refusal by the first is only logged; past it, the sink hears
 * of the attempt whether it succeeded or not.
 */
#include "platform/web/web_device.h"

#include <cctype>
#include <cstdlib>

#include "engine/log.h"
#include "engine/web_address.h"
#include "platform/web/web_glue.h"

namespace platform {

namespace {

std::string browserLanguage() {
  char* code = plumtoddle_web_language();
  std::string s = code ? code : "";
  std::free(code);
  // Anything but two letters, an empty string included, falls back to "en".
  if (s.size() != 2 || !std::isalpha(static_cast<unsigned char>(s[0])) ||
      !std::isalpha(static_cast<unsigned char>(s[1])))
    return "en";
  return s;
}

}  // namespace

WebDevice::WebDevice(std::string language) : language_(language.empty() ? browserLanguage() : std::move(language)) {}

bool WebDevice::openUrl(const std::string& url) {
  if (!engine::isWebAddress(url)) {
    engine::logLine("device: refused to open a non-web address");
    return false;
  }
  const bool opened = plumtoddle_web_open_url(url.c_str()) != 0;
  if (sink_) sink_({{"type", "url"}, {"url", url}, {"opened", opened}});
  if (!opened) engine::logLine("device: web address not opened without a touch: " + url);
  return opened;
}

}  // namespace platform
