/*
 * Decodes in a single pass: the lead byte gives the sequence length and the smallest value
 * allowed, the continuation bytes add six bits each, and the checked result is written as one or
 * two UTF-16 units. A sequence that fails a check yields one replacement character, and decoding
 * resumes at the next byte.
 */
#include "app/android/java_string.h"

namespace plumtoddle::android {

namespace {
constexpr char16_t kReplacement = 0xFFFD;

// Values from 0x10000 up need a surrogate pair: U+1F600 leaves 0xF600, giving 0xD83D and 0xDE00.
// The caller has already ruled out lone surrogates and values past U+10FFFF.
void append(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out.push_back(static_cast<char16_t>(cp));
  } else {
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  }
}
}  // namespace

std::u16string utf8ToUtf16(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 == 0) break;
    int length = 0;
    char32_t cp = 0, min = 0;
    if (b0 < 0x80) {
      length = 1;
      cp = b0;
    } else if ((b0 & 0xE0) == 0xC0) {
      length = 2;
      cp = b0 & 0x1F;
      min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
      length = 3;
      cp = b0 & 0x0F;
      min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
      length = 4;
      cp = b0 & 0x07;
      min = 0x10000;
    } else {
      out.push_back(kReplacement);
      ++i;
      continue;
    }

    bool ok = i + length <= s.size();
    for (int k = 1; ok && k < length; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      if ((b & 0xC0) != 0x80)
        ok = false;
      else
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are malformed.
    if (ok && (cp < min || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)) ok = false;
    if (!ok) {
      out.push_back(kReplacement);
      // Skips one byte only, so a good character after a broken lead survives: E2 41 gives U+FFFD
      // and then "A".
      ++i;
      continue;
    }
    append(out, cp);
    i += length;
  }
  return out;
}

}  // namespace plumtoddle::android
