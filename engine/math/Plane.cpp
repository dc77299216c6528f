/*
 * Writes a plane as text, its distance to two decimals in a buffer any float fits.
 */
#include "engine/math/Plane.h"

#include <cstdio>

namespace engine {

std::string Plane::ToString() const {
  char text[48];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(_distance));
  return "(normal:" + _normal.ToString() + ", distance:" + text + ")";
}

}  // namespace engine
