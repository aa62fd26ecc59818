// Inflates gzip or zlib data, as embedded pictures in particle files carry
// it, with a bound on the inflated size that is checked as the output grows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

// No embedded picture is anywhere near this; a stream that would inflate
// beyond it is refused before more than this much memory is taken for it.
constexpr size_t kMaxInflatedBytes = 16 * 1024 * 1024;

// The inflated bytes of one gzip member or zlib stream (told apart by their
// headers); nullopt when the data is broken, truncated (its checksum and,
// for gzip, its length trailer must match), or larger than kMaxInflatedBytes
// (then `overBound`, when given, is set).
std::optional<std::vector<uint8_t>> inflateGzipOrZlib(const std::vector<uint8_t>& in, bool* overBound = nullptr);

}  // namespace engine
