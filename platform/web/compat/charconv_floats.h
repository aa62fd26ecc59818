// Floating-point std::to_chars and std::from_chars for the browser build:
// emscripten 3.1.6 ships libc++ 14, which has only the integer ones. Forced
// into every unit of that build (web_libraries.cmake); newer libc++ has
// them and this header steps aside.
#pragma once

#include <charconv>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace std {

// The shortest "%g" text that reads back as the same float.
inline to_chars_result to_chars(char* first, char* last, float value) {
  char buf[64];
  int n = 0;
  for (int precision = 1; precision <= 9; ++precision) {
    n = std::snprintf(buf, sizeof buf, "%.*g", precision, double(value));
    if (std::isnan(value) || std::isinf(value) || std::strtof(buf, nullptr) == value) break;
  }
  if (n <= 0 || n > last - first) return {last, errc::value_too_large};
  std::memcpy(first, buf, size_t(n));
  return {first + n, errc()};
}

// Decimal text as from_chars reads it: an optional '-', digits with an
// optional fraction and exponent, or inf / nan; no leading space or '+'.
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  if (p == last ||
      !(std::isdigit(static_cast<unsigned char>(*p)) || *p == '.' || *p == 'i' || *p == 'I' || *p == 'n' || *p == 'N'))
    return {first, errc::invalid_argument};
  // Only decimal forms: the text up to a hexadecimal prefix is read alone.
  std::string text(first, last);
  if (const size_t x = text.find_first_of("xX"); x != std::string::npos) text.resize(x);
  char* end = nullptr;
  errno = 0;
  const double d = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE && std::isinf(d)) return {stop, errc::result_out_of_range};
  value = d;
  return {stop, errc()};
}

}  // namespace std

#endif
