// The browser as the engine's device: the browser's language, and web
// addresses opened in a new tab only while a real touch, click or key is
// being handled (never from a driven or scripted tap) and only http/https.
#pragma once

#include <functional>

#include <nlohmann/json.hpp>

#include "engine/services.h"

namespace platform {

class WebDevice : public engine::Device {
 public:
  // `language` overrides the browser's ("" keeps it).
  explicit WebDevice(std::string language);
  std::string languageCode() const override { return language_; }
  bool openUrl(const std::string& url) override;
  // Where "url" events go (the driver's event list).
  void setEventSink(std::function<void(nlohmann::json)> sink) { sink_ = std::move(sink); }

 private:
  std::string language_;
  std::function<void(nlohmann::json)> sink_;
};

}  // namespace platform
