// Which writing system a text is in, for the shaper: the ISO 15924 name
// HarfBuzz takes and the direction the text runs in. Decided by the first
// letter outside Latin and the common punctuation, so "B" inside a Hindi
// sentence keeps the sentence Devanagari.
#pragma once

#include <string>

#include <SDL_pixels.h>

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace platform {

struct TextScript {
  const char* name;  // "Latn", "Arab", "Deva", "Cyrl", "Hani", "Hira", "Kana", "Hang"
  bool rightToLeft;
};

TextScript textScript(const std::string& utf8);

// The text in that font and colour, shaped in its script and direction
// (HarfBuzz joins Arabic right to left, forms Devanagari conjuncts), lines
// broken at newlines only; nullptr when SDL_ttf cannot render it.
SDL_Surface* renderShapedText(TTF_Font* font, const std::string& utf8, SDL_Color color);

}  // namespace platform
