#include "engine/web_address.h"

#include <cctype>

namespace engine {

namespace {

// The length of an http:// or https:// scheme at the start, in any case; 0 if none.
size_t webSchemeLength(const std::string& url) {
  for (const char* scheme : {"http://", "https://"}) {
    const std::string prefix = scheme;
    if (url.size() < prefix.size()) continue;
    bool same = true;
    for (size_t i = 0; i < prefix.size() && same; ++i)
      same = std::tolower(static_cast<unsigned char>(url[i])) == prefix[i];
    if (same) return prefix.size();
  }
  return 0;
}

}  // namespace

bool isWebAddress(const std::string& url) {
  const size_t scheme = webSchemeLength(url);
  if (scheme == 0) return false;
  if (url.size() <= scheme || url[scheme] == '/') return false;  // no host
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  return true;
}

}  // namespace engine
