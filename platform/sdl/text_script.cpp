/*
 * Picks the script and direction of a text from its code points and has SDL_ttf render it with
 * them. The text is decoded one code point at a time, and the first one found in the range table
 * decides; if none is, the text counts as Latin, left to right.
 */
#include "platform/sdl/text_script.h"

#include <cstdint>

#include <SDL_ttf.h>

namespace platform {

namespace {

// The next code point of UTF-8 text at i (advancing i); a broken sequence
// gives U+FFFD and skips one byte.
uint32_t nextCodePoint(const std::string& s, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
  if (extra == 0) {
    ++i;
    return lead;
  }
  if (extra < 0 || i + extra >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  // Keeps the lead byte's payload bits, then adds six per following byte: D0 96 gives 0x10, then
  // 0x10 << 6 | 0x16 = 0x416, which is Cyrillic.
  uint32_t cp = lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  i += extra + 1;
  return cp;
}

struct Range {
  uint32_t first, last;
  TextScript script;
};

// Both ends are inclusive. U+FFFD lies in no range, so broken bytes never decide the script.
constexpr Range kRanges[] = {
    {0x0400, 0x052F, {"Cyrl", false}}, {0x0600, 0x06FF, {"Arab", true}},  {0x0750, 0x077F, {"Arab", true}},
    {0x08A0, 0x08FF, {"Arab", true}},  {0x0900, 0x097F, {"Deva", false}}, {0x1100, 0x11FF, {"Hang", false}},
    {0x3040, 0x309F, {"Hira", false}}, {0x30A0, 0x30FF, {"Kana", false}}, {0x3130, 0x318F, {"Hang", false}},
    {0x3400, 0x4DBF, {"Hani", false}}, {0x4E00, 0x9FFF, {"Hani", false}}, {0xAC00, 0xD7AF, {"Hang", false}},
    {0xFB50, 0xFDFF, {"Arab", true}},  {0xFE70, 0xFEFF, {"Arab", true}},
};

}  // namespace

TextScript textScript(const std::string& utf8) {
  for (size_t i = 0; i < utf8.size();) {
    const uint32_t cp = nextCodePoint(utf8, i);
    for (const Range& r : kRanges)
      if (cp >= r.first && cp <= r.last) return r.script;
  }
  return {"Latn", false};
}

SDL_Surface* renderShapedText(TTF_Font* font, const std::string& utf8, SDL_Color color) {
  const TextScript script = textScript(utf8);
  // The font keeps these settings between calls, so they are set for Latin text too; otherwise it
  // would inherit those of the previous text.
  TTF_SetFontDirection(font, script.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
  TTF_SetFontScriptName(font, script.name);
  // Wrapping at width 0 breaks lines at newlines only.
  return utf8.find('\n') == std::string::npos ? TTF_RenderUTF8_Blended(font, utf8.c_str(), color)
                                              : TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), color, 0);
}

}  // namespace platform
