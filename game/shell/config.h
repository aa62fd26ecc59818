// Settings of the installation that are not stored settings: where the
// privacy policy lives and which Java class is the host activity.
//
//   privacy policy address   default kDefaultPrivacyPolicyUrl
//                            environment PLUMTODDLE_PRIVACY_URL (http or https only)
//   host class path          default: the build setting PLUMTODDLE_HOST_CLASS
//                            ("org/plumtoddle/HostActivity")
//                            environment PLUMTODDLE_HOST_CLASS (a JNI class path)
//
// An override that is not well formed is ignored and the default is used.
// The host class path chooses the class whose static methods the bridge
// calls; the native callbacks are exported under the build setting's name.
#pragma once

#include <string>

namespace plumtoddle::config {

inline constexpr const char* kDefaultPrivacyPolicyUrl = "https://plumtoddle.org/privacy";

std::string privacyPolicyUrl();
// The game's version ("1.0.0"), the build's project version.
std::string gameVersion();
std::string hostClassPath();

// The rules the overrides must meet.
bool isJniClassPath(const std::string& path);  // e.g. "org/plumtoddle/HostActivity"

}  // namespace plumtoddle::config
