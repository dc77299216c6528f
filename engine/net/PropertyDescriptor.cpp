#include "engine/net/PropertyDescriptor.h"

#include <cmath>

namespace engine::net {

std::uint32_t FloatSettings::Quantise(float value) const {
  // (value - lower) in whole steps, truncated toward zero; the scale is the
  // whole number of steps per unit so 0.01 multiplies by exactly 100.
  const float perUnit = std::round(1.0f / step);
  const float scaled = (std::clamp(value, minimum, maximum) - minimum) * perUnit;
  const std::uint64_t limit = bits >= 32 ? 0xFFFFFFFFull : ((std::uint64_t{1} << bits) - 1);
  if (!(scaled > 0.0f)) return 0;  // negative and NaN
  const auto whole = static_cast<std::uint64_t>(std::min(static_cast<double>(scaled), 4294967295.0));
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(whole, limit));
}

}  // namespace engine::net
