// JSON numbers for single-precision values: written with the shortest
// decimal that reads back as the same float (0.1f is shown as 0.1, not
// 0.10000000149011612), so stored values and recorded events stay readable.
#pragma once

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/geometry.h"

namespace engine {

inline nlohmann::json jsonFloat(float v) {
  if (!std::isfinite(v)) return nlohmann::json(v);  // caller decides how to spell it
  return nlohmann::json(shortestDecimal(v));
}

}  // namespace engine
