/*
 * Formats a rectangle as text, position then size, to two decimals, cutting off anything past 127
 * characters.
 */
#include "engine/math/Rect.h"

#include <cstdio>

namespace engine {

std::string Rect::ToString() const {
  char text[128];
  std::snprintf(text, sizeof text, "(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", static_cast<double>(_x),
                static_cast<double>(_y), static_cast<double>(_width), static_cast<double>(_height));
  return text;
}

}  // namespace engine
