#include "game/shell/config.h"

#include <cstdlib>

#ifndef PLUMTODDLE_HOST_CLASS
#define PLUMTODDLE_HOST_CLASS "org/plumtoddle/HostActivity"
#endif

namespace plumtoddle::config {

namespace {

std::string fromEnvironment(const char* name, const std::string& fallback, bool (*valid)(const std::string&)) {
  const char* value = std::getenv(name);
  if (value && valid(value)) return value;
  return fallback;
}

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

bool isWebAddress(const std::string& url) {
  std::string rest;
  if (startsWith(url, "https://"))
    rest = url.substr(8);
  else if (startsWith(url, "http://"))
    rest = url.substr(7);
  else
    return false;
  if (rest.empty() || rest.front() == '/') return false;
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7f) return false;
  return true;
}

bool isJniClassPath(const std::string& path) {
  if (path.empty() || path.size() > 255 || path.front() == '/' || path.back() == '/') return false;
  char previous = 0;
  for (char c : path) {
    const bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' || c == '/';
    if (!ok || (c == '/' && previous == '/')) return false;
    previous = c;
  }
  return true;
}

std::string privacyPolicyUrl() {
  return fromEnvironment("PLUMTODDLE_PRIVACY_URL", kDefaultPrivacyPolicyUrl, isWebAddress);
}

std::string hostClassPath() { return fromEnvironment("PLUMTODDLE_HOST_CLASS", PLUMTODDLE_HOST_CLASS, isJniClassPath); }

}  // namespace plumtoddle::config
