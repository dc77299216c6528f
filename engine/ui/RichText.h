#pragma once
// Markup in UI text: <b>, <i>, <size=N>, <color=#RRGGBB>, <color=#RRGGBBAA>
// and <color=name>, nestable. A tag left open runs to the end of the text; a
// closing tag with nothing open, or anything that is not a known tag, stays in
// the text as written.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct RichTextSpan {
  std::uint32_t begin = 0, end = 0;  // byte range in the plain text
  Color color;
  bool hasColor = false;
  bool bold = false;
  bool italic = false;
  int size = 0;  // 0: the text's own size
};

class RichText {
 public:
  // Splits `source` into plain text and styled spans (reuses both outputs).
  static void Parse(std::string_view source, std::string& plain, std::vector<RichTextSpan>& spans);
  // One span over the whole text, no markup read.
  static void Plain(std::string_view source, std::string& plain, std::vector<RichTextSpan>& spans);
  // "#RRGGBB", "#RRGGBBAA" or a colour name; false when it is neither.
  static bool ParseColor(std::string_view value, Color& color);
};

}  // namespace engine
