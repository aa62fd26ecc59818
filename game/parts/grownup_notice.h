// A short message for the grown-up over the running screen: a picture and a
// sentence on a small panel, closed by its red cross or any touch after the
// first second. Used where a grown-up's button cannot do what it says here
// (no address set, a kiosk) and when the parental gate locks.
#pragma once

#include <string>

#include "engine/layer.h"

namespace plumtoddle {

class GrownupNotice : public engine::Layer {
 public:
  static constexpr const char* kLayerClass = "Grownup_notice";
  std::string_view className() const override { return kLayerClass; }

  // Shows `picture` and `text` over the running scene; nullptr when no scene runs.
  static GrownupNotice* show(const std::string& picture, const std::string& text);

  bool onTouchBegan(const engine::Touch& touch) override;

 private:
  void build(const std::string& picture, const std::string& text);
  void close();

  bool readable_ = false;
};

}  // namespace plumtoddle
