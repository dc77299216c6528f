/*
 * Formats the four components as text with two decimals, cutting off anything beyond 127
 * characters.
 */
#include "engine/math/Vector4.h"

#include <cstdio>

namespace engine {

std::string Vector4::ToString() const {
  char text[128];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f, %.2f)", static_cast<double>(x), static_cast<double>(y),
                static_cast<double>(z), static_cast<double>(w));
  return text;
}

}  // namespace engine
