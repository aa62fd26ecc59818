/*
 * Converts decimals with whichever conversion the standard library offers, behind one grammar
 * check that keeps the results alike. isDecimal decides what counts as a number before
 * parseDecimal converts it, and shortestDecimal prints a float and reads that text back through
 * parseDecimal as a double.
 */
#include "engine/decimal_text.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace engine {

namespace {

// The cast matters: isdigit is undefined for negative values, which a plain char can hold.
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The grammar is checked here, so both conversions below see only texts
// they read alike.
bool isDecimal(std::string_view s) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (i < s.size() && isDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
  }
  // Digits on both sides of the point count together, so "1." and ".5" pass while "." and "-"
  // fail.
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (i == s.size() || !isDigit(s[i])) return false;
    while (i < s.size() && isDigit(s[i])) ++i;
  }
  return i == s.size();
}

}  // namespace

std::optional<double> parseDecimal(std::string_view text) {
  if (!isDecimal(text)) return std::nullopt;
  // front() is valid here because isDecimal has already refused empty text.
  if (text.front() == '+') text.remove_prefix(1);  // from_chars takes no '+'
  double value = 0;
#if defined(__cpp_lib_to_chars)
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
#else
  // strtod needs a terminating NUL, which a string_view does not promise.
  const std::string copy(text);
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
  // refuse a good number.
  errno = 0;
  value = std::strtod(copy.c_str(), &end);
  if (errno == ERANGE || end != copy.c_str() + copy.size()) return std::nullopt;
#endif
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

double shortestDecimal(float v) {
  if (!std::isfinite(v)) return v;
  char buf[32];
#if defined(__cpp_lib_to_chars)
  const auto printed = std::to_chars(buf, buf + sizeof buf, v);
  if (printed.ec != std::errc()) return v;
  const std::string_view text(buf, size_t(printed.ptr - buf));
#else
  // The fewest significant digits that read back as the same float.
  int n = 0;
  // Nine significant digits are enough to restore any finite float; 0.1f already stops at one,
  // with "0.1".
  for (int precision = 1; precision <= 9; ++precision) {
    n = std::snprintf(buf, sizeof buf, "%.*g", precision, double(v));
    if (std::strtof(buf, nullptr) == v) break;
  }
  if (n <= 0 || size_t(n) >= sizeof buf) return v;
  const std::string_view text(buf, size_t(n));
#endif
  return parseDecimal(text).value_or(v);
}

}  // namespace engine
