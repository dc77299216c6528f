#pragma once
// How the inspector shows and reads numbers: shown rounded to hundredths
// (halves to the even neighbour) with a point before the decimals, read back
// in that same form with "," also taken as the point. Text that is no number,
// and numbers that are not finite, read as none.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace InspectorNumbers {

// The value × 100 rounded to the nearest integer, halves to even, ÷ 100.
float RoundToHundredths(float value);
// Rounded to hundredths and written with a point ("0.62", "1.5", "-3").
std::string FormatHundredths(float value);
std::string FormatInt(std::int32_t value);
// A decimal number ("1.5", "1,5", "-3", "+2", ".5"); none for other text.
std::optional<float> ParseFloat(std::string_view text);
// A whole number ("-3", "+2"); none for other text or one out of range.
std::optional<std::int32_t> ParseInt(std::string_view text);

}  // namespace InspectorNumbers
