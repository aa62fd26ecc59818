// JSON numbers for single-precision values: written with the shortest
// decimal that reads back as the same float (0.1f is shown as 0.1, not
// 0.10000000149011612), so stored values and recorded events stay readable.
#pragma once

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

namespace engine {

inline nlohmann::json jsonFloat(float v) {
  if (!std::isfinite(v)) return nlohmann::json(v);  // caller decides how to spell it
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  double d = v;
  if (ec == std::errc()) std::from_chars(buf, end, d);
  return nlohmann::json(d);
}

}  // namespace engine
