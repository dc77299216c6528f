/*
 * Runs strings through RichText::Parse and checks both of its results: the plain text with the
 * recognised tags taken out, and the spans, which are ranges of that text with one style each. One
 * test walks a table of sources, one sends typed text through EscapeRichText before parsing it
 * inside a colour tag, and one piles up unclosed tags. The tables reuse the same plain and spans
 * objects from case to case, so Parse has to replace what they held and not add to it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/ui/RichText.h"
#include "engine/ui/RichTextEscape.h"

namespace engine {
namespace {

// Holds the text a span should cover instead of its offsets, so a case can be read without
// counting characters. A size of 0 stands for text outside any size tag.
struct Span {
  std::string text;
  bool bold, italic;
  int size;
  const char* color;  // null: none
};

struct ParseCase {
  const char* name;
  const char* source;
  const char* plain;
  std::vector<Span> spans;
};

std::string Hex(const Color& c) {
  char buffer[16];
  // Rounds, because a channel kept as a float may come back slightly low: 0x11 is 17, and 17/255
  // times 255 could land just under 17, which a plain cast would print as 10. Channels from 0 to 1
  // give eight digits and the terminator, well within the buffer.
  std::snprintf(buffer, sizeof buffer, "%02X%02X%02X%02X", static_cast<int>(std::lround(c.r * 255)),
                static_cast<int>(std::lround(c.g * 255)), static_cast<int>(std::lround(c.b * 255)),
                static_cast<int>(std::lround(c.a * 255)));
  return buffer;
}

TEST(RichTextTest, TagsNestCloseAndFallBackToLiteralText) {
  const ParseCase cases[] = {
      {"plain", "Hello", "Hello", {{"Hello", false, false, 0, nullptr}}},
      {"bold inside colour",
       "<color=#FF0000>a<b>b</b>c</color>d",
       "abcd",
       {{"a", false, false, 0, "FF0000FF"},
        {"b", true, false, 0, "FF0000FF"},
        {"c", false, false, 0, "FF0000FF"},
        {"d", false, false, 0, nullptr}}},
      {"colour with alpha and size",
       "<size=20><color=#11223344>x</color></size>",
       "x",
       {{"x", false, false, 20, "11223344"}}},
      {"unclosed tags run to the end",
       "<i>lean <b>and bold",
       "lean and bold",
       {{"lean ", false, true, 0, nullptr}, {"and bold", true, true, 0, nullptr}}},
      {"nested colours restore the outer one",
       "<color=#00FF00>g<color=#0000FF>b</color>g</color>",
       "gbg",
       {{"g", false, false, 0, "00FF00FF"}, {"b", false, false, 0, "0000FFFF"}, {"g", false, false, 0, "00FF00FF"}}},
      {"stray closing tag stays", "a</b>c", "a</b>c", {{"a</b>c", false, false, 0, nullptr}}},
      {"unknown tag and bad values stay",
       "<u>x</u><color=#GG0000>y<size=-3>",
       "<u>x</u><color=#GG0000>y<size=-3>",
       {{"<u>x</u><color=#GG0000>y<size=-3>", false, false, 0, nullptr}}},
      {"an unfinished tag stays", "1 < 2 <b", "1 < 2 <b", {{"1 < 2 <b", false, false, 0, nullptr}}},
      {"named colour", "<color=red>r</color>", "r", {{"r", false, false, 0, "FF0000FF"}}},
  };
  std::string plain;
  std::vector<RichTextSpan> spans;
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.name);
    RichText::Parse(c.source, plain, spans);
    EXPECT_EQ(plain, c.plain);
    // Stops the test on a mismatch, since the loop below indexes c.spans with the parsed count.
    ASSERT_EQ(spans.size(), c.spans.size());
    for (std::size_t i = 0; i < spans.size(); ++i) {
      const RichTextSpan& s = spans[i];
      // The end offset is exclusive: in "abcd" the bold "b" is the range 1 to 2.
      EXPECT_EQ(plain.substr(s.begin, s.end - s.begin), c.spans[i].text) << i;
      EXPECT_EQ(s.bold, c.spans[i].bold) << i;
      EXPECT_EQ(s.italic, c.spans[i].italic) << i;
      EXPECT_EQ(s.size, c.spans[i].size) << i;
      EXPECT_EQ(s.hasColor, c.spans[i].color != nullptr) << i;
      // The check above doesn't stop the test, so both sides are tested again here; a null colour
      // must not reach the string comparison.
      if (s.hasColor && c.spans[i].color) {
        EXPECT_EQ(Hex(s.color), c.spans[i].color) << i;
      }
    }
  }
}

TEST(RichTextTest, EscapedTextShowsItsMarkupAsWrittenInsideTheLabelsOwnTags) {
  struct Case {
    const char* name;
    std::string typed;
  };
  std::string plain;
  std::vector<RichTextSpan> spans;
  for (const Case& c :
       {Case{"a tag", "<color=red>Bob</color>"}, Case{"a lone bracket", "1 < 2"}, Case{"no markup", "Ada"},
        Case{"the mark itself", std::string("<") + "\xE2\x81\xA0<b>"}, Case{"a bracket at the end", "x<"}}) {
    SCOPED_TRACE(c.name);
    RichText::Parse("<color=yellow>" + EscapeRichText(c.typed) + "</color>!", plain, spans);
    std::string expected = c.typed;
    const std::string mark(kRichTextEscapeMark);
    // Text that already has the mark after a bracket must keep it, so here the expected plain text
    // contains the mark too.
    if (std::string_view(c.name) == "the mark itself") expected = std::string("<") + mark + "<b>";
    EXPECT_EQ(plain, expected + "!");
    // Two spans: the typed text in yellow, then the "!" after the closing tag with no colour.
    ASSERT_EQ(spans.size(), 2u) << "the typed text opens and closes nothing";
    EXPECT_EQ(plain.substr(spans[0].begin, spans[0].end - spans[0].begin), expected);
    EXPECT_EQ(Hex(spans[0].color), "FFFF00FF");
    EXPECT_FALSE(spans[1].hasColor);
  }
  EXPECT_EQ(EscapeRichText("Ada"), "Ada");
}

TEST(RichTextTest, DeepNestingDoesNotOverflow) {
  std::string source;
  for (int i = 0; i < 100; ++i) source += "<color=#FFFFFF>";
  source += "deep";
  std::string plain;
  std::vector<RichTextSpan> spans;
  RichText::Parse(source, plain, spans);
  EXPECT_EQ(plain, "deep");
  // Calling back() on an empty vector is undefined, so this has to stop the test.
  ASSERT_FALSE(spans.empty());
  EXPECT_TRUE(spans.back().hasColor);
}

}  // namespace
}  // namespace engine
