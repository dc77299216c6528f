/*
 * Converts colours between transfer curves, to text and to and from HSV. The curve methods pass r,
 * g and b through Mathf and copy alpha as it is. RGBToHSV and HSVToRGB cut the hue circle into six
 * sectors; alpha does not travel through HSV, so a round trip returns it as 1.
 */
#include "engine/math/Color.h"

#include <cstdio>

namespace engine {

Color Color::linear() const {
  return {Mathf::GammaToLinearSpace(r), Mathf::GammaToLinearSpace(g), Mathf::GammaToLinearSpace(b), a};
}

Color Color::gamma() const {
  return {Mathf::LinearToGammaSpace(r), Mathf::LinearToGammaSpace(g), Mathf::LinearToGammaSpace(b), a};
}

std::string Color::ToString() const {
  char text[128];
  std::snprintf(text, sizeof text, "RGBA(%.3f, %.3f, %.3f, %.3f)", static_cast<double>(r), static_cast<double>(g),
                static_cast<double>(b), static_cast<double>(a));
  return text;
}

void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
  const float max = rgb.maxColorComponent();
  const float min = Mathf::Min(Mathf::Min(rgb.r, rgb.g), rgb.b);
  const float delta = max - min;
  v = max;
  // Grey has no hue; returning here also keeps a zero delta out of the divisions below.
  if (delta <= 0.0f) {
    h = 0.0f;
    s = 0.0f;
    return;
  }
  s = max > 0.0f ? delta / max : 0.0f;
  float hue;
  if (max == rgb.r) {
    hue = (rgb.g - rgb.b) / delta;
  } else if (max == rgb.g) {
    hue = 2.0f + (rgb.b - rgb.r) / delta;
  } else {
    hue = 4.0f + (rgb.r - rgb.g) / delta;
  }
  hue /= 6.0f;
  // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5 / 6 = -0.083, which wraps to
  // 0.917.
  h = hue < 0.0f ? hue + 1.0f : hue;
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
  Color c{v, v, v, 1.0f};
  if (s > 0.0f) {
    const float h6 = Mathf::Repeat(h, 1.0f) * 6.0f;
    // Repeat can round a tiny negative hue up to 1, making h6 = 6; the clamp then gives sector 5
    // with f = 1, the same colour as hue 0.
    const int sector = Mathf::Clamp(Mathf::FloorToInt(h6), 0, 5);
    const float f = h6 - static_cast<float>(sector);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
      case 0: c = {v, t, p, 1.0f}; break;
      case 1: c = {q, v, p, 1.0f}; break;
      case 2: c = {p, v, t, 1.0f}; break;
      case 3: c = {p, q, v, 1.0f}; break;
      case 4: c = {t, p, v, 1.0f}; break;
      default: c = {v, p, q, 1.0f}; break;
    }
  }
  if (!hdr) {
    c.r = Mathf::Clamp01(c.r);
    c.g = Mathf::Clamp01(c.g);
    c.b = Mathf::Clamp01(c.b);
  }
  return c;
}

}  // namespace engine
