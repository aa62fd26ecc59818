// The one rule for what counts as a web address, used wherever an address
// from a setting, a file or the host is about to be opened or stored.
#pragma once

#include <string>

namespace engine {

// True for an http or https address (scheme in any case) with a host part
// after the scheme, and no spaces or control characters anywhere.
bool isWebAddress(const std::string& url);

}  // namespace engine
