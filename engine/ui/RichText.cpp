/*
 * Separates marked-up text into plain bytes and spans of style over them. Parse walks the source
 * once: ordinary bytes go to the plain text and extend the open span, while a recognised tag
 * changes the style state and starts a new span. Bold and italic are nesting counters; colours and
 * sizes are stacks whose top is in force. EscapeRichText and Parse share one mark, which lets a
 * literal "<" through without being read as a tag.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <charconv>
#include <utility>

#include "engine/ui/RichTextEscape.h"

namespace engine {
namespace {

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

constexpr std::size_t kMaxDepth = 32;

template <class T>
struct Stack {
  std::array<T, kMaxDepth> items{};
  std::size_t count = 0;
  // Deeper nesting than kMaxDepth keeps the outermost styles and ignores the rest.
  bool Push(const T& v) {
    if (count == kMaxDepth) return false;
    items[count++] = v;
    return true;
  }
  bool Pop() {
    if (count == 0) return false;
    --count;
    return true;
  }
  const T* top() const { return count ? &items[count - 1] : nullptr; }
};

}  // namespace

// Leaves the output untouched when it returns false. Hex digits may be in either case, but names
// must match in lower case.
bool RichText::ParseColor(std::string_view value, Color& color) {
  if (!value.empty() && value.front() == '#') {
    if (value.size() != 7 && value.size() != 9) return false;
    float channels[4] = {0, 0, 0, 1};
    // Seven characters fill three channels and leave alpha at 1; nine fill all four. The pair 80
    // is 128, or about 0.502.
    for (std::size_t i = 0; i * 2 + 1 < value.size(); ++i) {
      const int hi = Hex(value[1 + i * 2]), lo = Hex(value[2 + i * 2]);
      if (hi < 0 || lo < 0) return false;
      channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    color = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
  }
  static const std::pair<std::string_view, Color> kNames[] = {
      {"red", Color(1, 0, 0)},           {"green", Color(0, 0.5f, 0)},      {"lime", Color(0, 1, 0)},
      {"blue", Color(0, 0, 1)},          {"white", Color(1, 1, 1)},         {"black", Color(0, 0, 0)},
      {"yellow", Color(1, 1, 0)},        {"cyan", Color(0, 1, 1)},          {"magenta", Color(1, 0, 1)},
      {"grey", Color(0.5f, 0.5f, 0.5f)}, {"gray", Color(0.5f, 0.5f, 0.5f)}, {"orange", Color(1, 0.647f, 0)},
  };
  for (const auto& [name, c] : kNames) {
    if (value == name) {
      color = c;
      return true;
    }
  }
  return false;
}

// The mark goes right behind each "<", where Parse looks for it. Plain does not remove it.
std::string EscapeRichText(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    escaped.push_back(c);
    if (c == '<') escaped.append(kRichTextEscapeMark);
  }
  return escaped;
}

// Gives one span even for empty text, as Parse does.
void RichText::Plain(std::string_view source, std::string& plain, std::vector<RichTextSpan>& spans) {
  plain.assign(source);
  spans.clear();
  RichTextSpan all;
  all.end = static_cast<std::uint32_t>(plain.size());
  spans.push_back(all);
}

void RichText::Parse(std::string_view source, std::string& plain, std::vector<RichTextSpan>& spans) {
  plain.clear();
  spans.clear();
  Stack<Color> colors;
  Stack<int> sizes;
  int bold = 0, italic = 0;
  auto current = [&] {
    RichTextSpan s;
    // A span starts empty at the end of the plain text and grows as bytes are appended.
    s.begin = s.end = static_cast<std::uint32_t>(plain.size());
    if (const Color* c = colors.top()) s.color = *c, s.hasColor = true;
    if (const int* z = sizes.top()) s.size = *z;
    s.bold = bold > 0;
    s.italic = italic > 0;
    return s;
  };
  // Ends the open span and starts one with the style now in force.
  auto restyle = [&] {
    // Adjacent tags would leave empty spans behind. A bold tag directly followed by an italic tag
    // thus gives one span with both styles.
    if (!spans.empty() && spans.back().begin == spans.back().end) spans.pop_back();
    spans.push_back(current());
  };
  spans.push_back(current());
  std::size_t i = 0;
  while (i < source.size()) {
    // Tested ahead of the tag search; otherwise the "<" would be copied as text and its mark after
    // it.
    if (source[i] == '<' && source.substr(i + 1, kRichTextEscapeMark.size()) == kRichTextEscapeMark) {
      plain.push_back('<');
      spans.back().end = static_cast<std::uint32_t>(plain.size());
      i += 1 + kRichTextEscapeMark.size();
      continue;
    }
    if (source[i] == '<') {
      const std::size_t close = source.find('>', i + 1);
      const std::size_t nextOpen = source.find('<', i + 1);
      // Another "<" before the next ">" means this one opens no tag, so a lone less-than sign
      // stays text and the real tag after it is still found.
      if (close != std::string_view::npos && (nextOpen == std::string_view::npos || nextOpen > close)) {
        const std::string_view tag = source.substr(i + 1, close - i - 1);
        bool known = true;
        if (tag == "b") {
          ++bold;
        } else if (tag == "/b") {
          known = bold > 0;
          if (known) --bold;
        } else if (tag == "i") {
          ++italic;
        } else if (tag == "/i") {
          known = italic > 0;
          if (known) --italic;
        } else if (tag.starts_with("color=")) {
          Color c;
          known = ParseColor(tag.substr(6), c);
          if (known) colors.Push(c);
        } else if (tag == "/color") {
          known = colors.Pop();
        } else if (tag.starts_with("size=")) {
          const std::string_view value = tag.substr(5);
          int size = 0;
          const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
          // The number must fill the whole value and lie in 1 to 1000: 12px is refused, as is a
          // number too large for int.
          known = error == std::errc() && end == value.data() + value.size() && size > 0 && size <= 1000;
          if (known) sizes.Push(size);
        } else if (tag == "/size") {
          known = sizes.Pop();
        } else {
          known = false;
        }
        // An unknown tag falls through: its "<" is copied below and the rest is then read as
        // ordinary text.
        if (known) {
          restyle();
          i = close + 1;
          continue;
        }
      }
    }
    plain.push_back(source[i]);
    spans.back().end = static_cast<std::uint32_t>(plain.size());
    ++i;
  }
  // A tag at the very end leaves an empty span. It is dropped unless it is the only one, so the
  // list is never empty.
  if (spans.size() > 1 && spans.back().begin == spans.back().end) spans.pop_back();
}

}  // namespace engine
