// The desktop device: the language from the environment and web addresses
// opened by the system opener.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/services.h"

namespace platform {

class DesktopDevice : public engine::Device {
 public:
  // `language`: a two-letter code that overrides the environment (empty:
  // from the environment). `opener`: the program given the address; empty
  // for runs without a desktop (headless), where addresses are only recorded.
  explicit DesktopDevice(std::string language = {}, std::string opener = "xdg-open");

  std::string languageCode() const override { return language_; }
  // Starts the opener with the address as its only argument, never through
  // a shell, and only for http and https addresses. Each accepted address
  // is handed to the event sink as a "url" event.
  bool openUrl(const std::string& url) override;
  void setEventSink(std::function<void(nlohmann::json)> sink) { sink_ = std::move(sink); }

  // LC_ALL, then LC_MESSAGES, then LANG ("fr_FR.UTF-8" gives "fr"); "en"
  // when none gives two letters.
  static std::string languageFromEnvironment();
  // The two lower-case letters at the start of a locale name, or empty.
  static std::string languageOfLocale(const std::string& locale);

 private:
  std::string language_;
  std::string opener_;
  std::function<void(nlohmann::json)> sink_;
};

}  // namespace platform
