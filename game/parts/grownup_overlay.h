// What the grown-ups' layers (the parental gate, its notices, the parents'
// corner) share: their place above every screen, the dimmed veil behind their
// panel and the panel itself.
#pragma once

#include <string>

#include "engine/layer.h"
#include "engine/sprite.h"

namespace plumtoddle {

// Above anything a screen puts in its scene (the board loading screen is at
// 100000), below the program's own exit question.
inline constexpr int kGrownupOverlayZ = 1000000;
inline constexpr const char* kGrownupPanel = "popup.png";
inline constexpr const char* kGrownupClose = "PopUp_Close.png";
inline constexpr const char* kGrownupFont = "Marker Felt.ttf";

// Adds the veil over the whole design area and the panel centred on it at
// `scale` (design units); returns the panel.
engine::Sprite* addVeilAndPanel(engine::Layer& layer, float scale);
// Text in the grown-ups' style (dark, the game's font in its language): one
// label per line, each centred, the whole centred on its position.
class GrownupText : public engine::Node {
 public:
  explicit GrownupText(float fontSize) : fontSize_(fontSize) {}
  void setString(const std::string& text);
  const std::string& getString() const { return text_; }

 private:
  float fontSize_;
  std::string text_;
};

// Adds text at design point (x, y); the size is in design units.
GrownupText* addGrownupText(engine::Node& parent, const std::string& text, float fontSize, double x, double y);
// Replaces "{name}" in `text` with `value`.
std::string fillIn(std::string text, const std::string& name, const std::string& value);

}  // namespace plumtoddle
