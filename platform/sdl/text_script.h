// Which writing system a text is in, for the shaper: the ISO 15924 name
// HarfBuzz takes and the direction the text runs in. Decided by the first
// letter outside Latin and the common punctuation, so "B" inside a Hindi
// sentence keeps the sentence Devanagari.
#pragma once

#include <string>

namespace platform {

struct TextScript {
  const char* name;  // "Latn", "Arab", "Deva", "Cyrl", "Hani", "Hira", "Kana", "Hang"
  bool rightToLeft;
};

TextScript textScript(const std::string& utf8);

}  // namespace platform
