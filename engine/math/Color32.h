#pragma once
// A colour as four bytes (vertex colours, texture pixels). Converting from
// Color clamps each channel to 0..1 and rounds channel * 255 half to even.

#include <cstdint>
#include <string>

#include "engine/math/Color.h"

namespace engine {

struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  constexpr Color32() = default;
  constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  Color32(const Color& c)  // NOLINT: implicit on purpose, like the float colour
      : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
  constexpr operator Color() const {  // NOLINT: implicit on purpose
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
  }

  constexpr std::uint8_t& operator[](int i) { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
  constexpr std::uint8_t operator[](int i) const { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
  friend constexpr bool operator==(const Color32&, const Color32&) = default;

  std::string ToString() const;

  static Color32 Lerp(const Color32& x, const Color32& y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
  static Color32 LerpUnclamped(const Color32& x, const Color32& y, float t);

  // channel * 255, clamped and rounded half to even; NaN gives 0.
  static std::uint8_t ToByte(float channel) {
    if (!(channel > 0.0f)) return 0;
    return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Min(channel, 1.0f) * 255.0f));
  }
};

}  // namespace engine
