#pragma once
// Text from outside (a player's name) goes through EscapeRichText before it
// is put into rich-text markup: each of its "<" then shows as itself and
// never opens a tag. The escaped "<" carries a word joiner after it, which
// the markup parser (RichText::Parse) drops.
//
//   label.text = "<color=yellow>" + engine::EscapeRichText(playerName) + "</color>";

#include <string>
#include <string_view>

namespace engine {

inline constexpr std::string_view kRichTextEscapeMark = "\xE2\x81\xA0";  // U+2060

std::string EscapeRichText(std::string_view text);

}  // namespace engine
