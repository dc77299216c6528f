#pragma once
// A colour among a template's tuned values: [r, g, b] (alpha 1) or [r, g, b, a].
#include <string_view>
#include <vector>

#include "engine/core/Template.h"
#include "engine/math/Color.h"

namespace engine {

inline Color TemplateColor(const TemplateValues& values, std::string_view key, const Color& fallback) {
  const std::vector<double> n = values.GetNumbers(key);
  if (n.size() != 3 && n.size() != 4) return fallback;
  return {static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]),
          n.size() == 4 ? static_cast<float>(n[3]) : 1.0f};
}

}  // namespace engine
