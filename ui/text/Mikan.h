#pragma once
// Japanese text into phrases, and line breaks between phrases: Japanese is
// written without spaces, so a label with a line limit breaks between the
// phrases Split finds (a word with its particles and final punctuation; an
// opening bracket with what follows it) instead of inside a word.

#include <string>
#include <string_view>
#include <vector>

class Mikan {
 public:
  // The phrases of the text, in order; joined they give the text back.
  static std::vector<std::string> Split(std::string_view text);
  // The text with a newline before every phrase that would overshoot the
  // line limit by more than the room left on the line. A phrase longer than
  // the limit is never cut, and no line is ever left empty.
  static std::string InsertLineBreaks(std::string_view text, int maxCharactersBeforeJapaneseLineBreak);
  // The length of a text in UTF-16 units, as the limit counts it.
  static int Length(std::string_view text);
};
