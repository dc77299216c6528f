#pragma once
// Text formatting for the whole game: fmt-style "{}" placeholders.
//
//   engine::Format("{} hit {} for {:.1f}", attacker, victim, damage)
//
// A type joins formatting in one of two ways:
//   - give it a `std::string ToString() const` member: it then formats as that
//     text everywhere (the engine's math types do this);
//   - or specialise fmt::formatter<T> next to the type, as fmt documents.

#include <concepts>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace engine {

// A type that formats as the text of its ToString() member.
template <class T>
concept HasToString = requires(const T& value) {
  { value.ToString() } -> std::convertible_to<std::string>;
};

// Formats with a format string checked at compile time.
template <class... Args>
[[nodiscard]] std::string Format(fmt::format_string<Args...> format, Args&&... args) {
  return fmt::format(format, std::forward<Args>(args)...);
}

// Formats with a format string known only at run time (a text table, a data
// file). A malformed format string never throws: the result is the format
// string itself followed by a note, so the mistake shows on screen.
template <class... Args>
[[nodiscard]] std::string FormatRuntime(std::string_view format, const Args&... args) {
  try {
    return fmt::vformat(format, fmt::make_format_args(args...));
  } catch (const fmt::format_error& error) {
    std::string text(format);
    text += " [format error: ";
    text += error.what();
    text += "]";
    return text;
  }
}

// Appends formatted text to an existing string (no temporary string).
template <class... Args>
void FormatTo(std::string& out, fmt::format_string<Args...> format, Args&&... args) {
  fmt::format_to(std::back_inserter(out), format, std::forward<Args>(args)...);
}

}  // namespace engine

// Any type with a ToString() member formats as that text (width, fill and
// alignment apply as for a string).
template <class T>
requires engine::HasToString<T>
struct fmt::formatter<T, char> : fmt::formatter<std::string_view, char> {
  template <class FormatContext>
  auto format(const T& value, FormatContext& ctx) const {
    const std::string text = value.ToString();
    return fmt::formatter<std::string_view, char>::format(std::string_view(text), ctx);
  }
};
