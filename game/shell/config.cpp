/*
 * Resolves the installation's settings afresh on each call: an environment value wins if its check
 * accepts it, otherwise the built-in default comes back. The default itself is not checked, and
 * the version has no override.
 */
#include "game/shell/config.h"

#include <cstdlib>

#include "engine/web_address.h"

#ifndef PLUMTODDLE_VERSION
#define PLUMTODDLE_VERSION "unknown"
#endif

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

}  // namespace

bool isJniClassPath(const std::string& path) {
  if (path.empty() || path.size() > 255 || path.front() == '/' || path.back() == '/') return false;
  char previous = 0;
  for (char c : path) {
    const bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' || c == '/';
    // Refuses an empty segment: in "org//Host" the second slash finds previous == '/'. A dot fails
    // the character test, so "org.plumtoddle.HostActivity" falls back to the default.
    if (!ok || (c == '/' && previous == '/')) return false;
    previous = c;
  }
  return true;
}

std::string gameVersion() { return PLUMTODDLE_VERSION; }

std::string privacyPolicyUrl() {
  return fromEnvironment("PLUMTODDLE_PRIVACY_URL", kDefaultPrivacyPolicyUrl, engine::isWebAddress);
}

std::string hostClassPath() { return fromEnvironment("PLUMTODDLE_HOST_CLASS", PLUMTODDLE_HOST_CLASS, isJniClassPath); }

}  // namespace plumtoddle::config
