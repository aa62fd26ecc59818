// Decimal numbers as text, the same in every build: C++'s floating-point
// std::from_chars / std::to_chars where the standard library has them, and
// the C library's conversions (in the "C" locale the program keeps) where it
// does not (the browser build's libc++).
#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The whole text as a finite decimal: an optional sign, digits with an
// optional fraction ("1.", ".5"), an optional exponent. No spaces, no
// hexadecimal, no inf or nan; nullopt for anything else or out of range.
std::optional<double> parseDecimal(std::string_view text);

// A float as the shortest decimal that reads back as the same float, in
// double precision: 0.1f gives 0.1, not 0.100000001490116. Used where a
// value written as a decimal must act as that decimal (schedule intervals,
// numbers shown in JSON).
double shortestDecimal(float v);

}  // namespace engine
