// The desktop device: the language the system prefers and web addresses
// opened in the user's browser through SDL.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/services.h"

namespace platform {

class DesktopDevice : public engine::Device {
 public:
  using Getenv = std::function<const char*(const char* name)>;

  // `language`: a two-letter code that overrides the system's (empty: the
  // system's). `openInBrowser` false for runs without a desktop (headless),
  // where addresses are only recorded.
  explicit DesktopDevice(std::string language = {}, bool openInBrowser = true);

  std::string languageCode() const override { return language_; }
  // Opens http and https addresses only, with SDL_OpenURL (on Linux it starts
  // xdg-open with the address as one argument, never through a shell). Each
  // accepted address is handed to the event sink as a "url" event.
  bool openUrl(const std::string& url) override;
  // A kiosk opens no address at all (nothing may take the child out of the
  // game); the buttons then say so to the grown-up.
  void setOpensUrls(bool opens) { opensUrls_ = opens; }
  bool opensUrls() const override { return opensUrls_; }
  void setEventSink(std::function<void(nlohmann::json)> sink) { sink_ = std::move(sink); }

  // The language, in this order: the first two-letter language of the
  // system's preferred locales (SDL_GetPreferredLocales), then the first of
  // LANGUAGE's colon-separated list, then the first of LC_ALL, LC_MESSAGES
  // and LANG that is set, which decides ("C" there means English); "en"
  // when nothing gives two letters.
  static std::string chooseLanguage(const std::vector<std::string>& preferredLocales, const Getenv& getenv);
  static std::string languageOfSystem();
  // The system's preferred locales, best first ("fr_CA", "en"); empty when
  // the system says nothing.
  static std::vector<std::string> preferredLocales();
  // The two lower-case letters at the start of a locale name, or empty.
  static std::string languageOfLocale(const std::string& locale);

 private:
  std::string language_;
  bool openInBrowser_;
  bool opensUrls_ = true;
  std::function<void(nlohmann::json)> sink_;
};

}  // namespace platform
