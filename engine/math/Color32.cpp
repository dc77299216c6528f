#include "engine/math/Color32.h"

#include <cstdio>

namespace engine {

std::string Color32::ToString() const {
  char text[64];
  std::snprintf(text, sizeof text, "RGBA(%u, %u, %u, %u)", unsigned{r}, unsigned{g}, unsigned{b}, unsigned{a});
  return text;
}

Color32 Color32::LerpUnclamped(const Color32& x, const Color32& y, float t) {
  Color32 out;
  for (int i = 0; i < 4; ++i) {
    const float v = Mathf::LerpUnclamped(static_cast<float>(x[i]), static_cast<float>(y[i]), t);
    // Truncated and wrapped to a byte, as a byte lerp does.
    out[i] = static_cast<std::uint8_t>(Mathf::ToInt(v) & 0xFF);
  }
  return out;
}

}  // namespace engine
