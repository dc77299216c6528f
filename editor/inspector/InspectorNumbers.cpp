/*
 * Converts between numbers and the text of inspector inputs, through to_chars and from_chars for
 * floats so that the system locale has no say. Both readers drop outer blanks and a leading plus,
 * then require the whole remaining text to be a number. No state is kept, and bad text yields
 * nullopt, not an exception.
 */
#include "editor/inspector/InspectorNumbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace InspectorNumbers {

namespace {

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Drops one leading "+" unless a sign or nothing follows it.
std::string_view withoutPlus(std::string_view text) {
  // from_chars takes no leading plus, so "+2" becomes "2" here; "+" and "+-2" stay as they are and
  // fail in the parser.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  return text;
}

}  // namespace

float RoundToHundredths(float value) {
  // Infinities and NaN pass through unchanged. For the rest, 0.125 gives 12.5, then 12, then 0.12,
  // while 0.375 gives 38 and 0.38.
  if (!std::isfinite(value)) return value;
  // nearbyint rounds halves to even in the default rounding mode.
  return static_cast<float>(std::nearbyint(static_cast<double>(value) * 100.0) / 100.0);
}

std::string FormatHundredths(float value) {
  float rounded = RoundToHundredths(value);
  if (rounded == 0.0f) rounded = 0.0f;  // no "-0"
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), rounded);
  return std::string(buffer.data(), result.ptr);
}

std::string FormatInt(std::int32_t value) { return std::to_string(value); }

std::optional<float> ParseFloat(std::string_view text) {
  text = withoutPlus(trimmed(text));
  if (text.empty()) return std::nullopt;
  std::string plain(text);
  const std::size_t comma = plain.find(',');
  if (comma != std::string::npos) {
    // One separator only: "1,5" is 1.5, "1,000.5" and "1,2,3" are no number.
    if (plain.find(',', comma + 1) != std::string::npos || plain.find('.') != std::string::npos) return std::nullopt;
    plain[comma] = '.';
  }
  // "inf" and "nan", which from_chars would accept, stop here; "e" and "+" pass because
  // FormatHundredths can write a large value as "1e+20".
  for (const char c : plain)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E' || c == '+')) return std::nullopt;
  float value = 0.0f;
  const char* end = plain.data() + plain.size();
  const auto [ptr, error] = std::from_chars(plain.data(), end, value, std::chars_format::general);
  if (error != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<std::int32_t> ParseInt(std::string_view text) {
  text = withoutPlus(trimmed(text));
  if (text.empty()) return std::nullopt;
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  // Text read only in part, such as "1.5" or "12a", leaves ptr short of the end and counts as no
  // number.
  if (error != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace InspectorNumbers
