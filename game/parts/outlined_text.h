// Big text in the game's look: a light fill inside the one warm dark
// outline every object has (#3A2B4F), made of the text drawn in the outline
// colour at eight offsets under the fill. The node's content size is the
// fill's, centred on its position.
#pragma once

#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/sprite.h"

namespace plumtoddle {

struct OutlinedText {
  engine::Node* node = nullptr;   // holds the outline copies and the fill
  engine::Label* fill = nullptr;  // the text in its fill colour
};

// Adds the text to `parent` at design point (x, y), window-scaled, z-order `z`.
OutlinedText addOutlinedText(engine::Node& parent, const std::string& text, float fontSize, float x, float y, int z);

}  // namespace plumtoddle
