/*
 * Tests the text helpers: colour tags, number words, splitting, gzip packing, stream copying,
 * repeated replacement, cached replacements and folder names. Most cases compare exact output, odd
 * spacing included. The unzip limit is state shared by the whole process, so the test that lowers
 * it puts it back.
 */
#include "core/util/StringUtils.h"

#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <stdexcept>

#include "core/util/PathUtils.h"
#include "core/util/SubstringReplacementsSet.h"

TEST(StringUtils, HexAndColourTags) {
  // Channels are cut, not rounded: 0.5 * 255 is 127.5 and gives 7F. The alpha value adds no
  // digits.
  EXPECT_EQ(StringUtils::ToHex(engine::Color(1.0f, 0.5f, 0.0f, 0.2f)), "#FF7F00");
  // 2.0 * 255 is 510, hex 1FE, so red takes three digits because channels are not clamped.
  EXPECT_EQ(StringUtils::ToHex(engine::Color(2.0f, 0.0f, 0.0f, 1.0f)), "#1FE0000");  // more digits past 255
  EXPECT_EQ(StringUtils::AddColor("hi", engine::Color(0.0f, 0.0f, 1.0f, 1.0f)), "<color=#0000FF>hi</color>");
}

TEST(StringUtils, NumberWords) {
  // Round hundreds and millions keep a trailing space, which is part of the expected text.
  const struct {
    int in;
    const char* out;
  } cases[] = {{0, "zero"},
               {13, "thirteen"},
               {21, "twenty-one"},
               {90, "ninety"},
               {105, "one hundred and five"},
               {100, "one hundred "},
               {1005, "one thousand and five"},
               {1234, "one thousand two hundred and thirty-four"},
               {1000000, "one million "},
               {-3, "minus three"}};
  for (const auto& c : cases) EXPECT_EQ(StringUtils::IntegerToStringVerbalExpression(c.in), c.out) << c.in;
  // The positive counterpart of INT_MIN does not fit in an int, so this case asks only for some
  // text.
  EXPECT_FALSE(StringUtils::IntegerToStringVerbalExpression(INT_MIN).empty());
}

TEST(StringUtils, CamelCaseAndCommaLists) {
  EXPECT_EQ(StringUtils::AddSpacesToCamelCasedString("PlayerHUD"), "Player H U D");
  EXPECT_EQ(StringUtils::AddSpacesToCamelCasedString("maxSpeed"), "max Speed");
  // Ä takes two bytes in UTF-8, so capitals must be found by character and not by byte.
  EXPECT_EQ(StringUtils::AddSpacesToCamelCasedString("größeÄnderung"), "größe Änderung");
  using V = std::vector<std::string>;
  // Empty or null input gives no entries at all, not one empty entry. Once there is text, empty
  // entries between commas and spaces after them are kept.
  EXPECT_EQ(StringUtils::GetNonEmptySplitOfCommaSeparatedString(std::string_view("")), V{});
  EXPECT_EQ(StringUtils::GetNonEmptySplitOfCommaSeparatedString(static_cast<const std::string*>(nullptr)), V{});
  EXPECT_EQ(StringUtils::GetNonEmptySplitOfCommaSeparatedString(std::string_view("a")), V{"a"});
  EXPECT_EQ(StringUtils::GetNonEmptySplitOfCommaSeparatedString(std::string_view("a,,b")), (V{"a", "", "b"}));
  EXPECT_EQ(StringUtils::GetNonEmptySplitOfCommaSeparatedString(std::string_view("a, b")), (V{"a", " b"}));
}

TEST(StringUtils, ZipRoundTripsAnyText) {
  for (const std::string& text :
       {std::string(), std::string("{\"level\": 1}"), std::string("Привет, 世界 ✓"), std::string(100000, 'x')}) {
    const auto packed = StringUtils::Zip(text);
    // A gzip member has a 10-byte header and an 8-byte trailer, so even empty text packs to at
    // least 18 bytes.
    ASSERT_GE(packed.size(), 18u);
    EXPECT_EQ(packed[0], 0x1f);  // a gzip member, not a raw deflate stream
    EXPECT_EQ(packed[1], 0x8b);
    EXPECT_EQ(StringUtils::Unzip(packed), text);
  }
}

TEST(StringUtils, UnzipRefusesBadAndOversizedData) {
  EXPECT_THROW(StringUtils::Unzip(std::vector<std::uint8_t>{1, 2, 3, 4}), std::runtime_error);
  auto packed = StringUtils::Zip("some level text");
  // The header survives the cut, so the error has to come from the data ending early.
  packed.resize(packed.size() / 2);
  EXPECT_THROW(StringUtils::Unzip(packed), std::runtime_error);

  // Kept for the last line, which restores it. The checks between are EXPECT and not ASSERT, so a
  // failed one does not skip the restore.
  const std::size_t before = StringUtils::MaxUnzippedBytes();
  StringUtils::SetMaxUnzippedBytes(1000);
  // A megabyte of zeros packs very small, so the limit has to apply to the unpacked size.
  const auto bomb = StringUtils::Zip(std::string(1 << 20, '\0'));
  EXPECT_THROW(StringUtils::Unzip(bomb), std::runtime_error);
  // Exactly 1000 bytes still pass: the limit itself is allowed.
  EXPECT_EQ(StringUtils::Unzip(StringUtils::Zip(std::string(1000, 'a'))), std::string(1000, 'a'));
  StringUtils::SetMaxUnzippedBytes(before);
}

TEST(StringUtils, CopyToCopiesEverything) {
  // The distinct ending shows that the tail of a long stream arrives too.
  std::istringstream in(std::string(10000, 'q') + "end");
  std::ostringstream out;
  StringUtils::CopyTo(in, out);
  EXPECT_EQ(out.str(), std::string(10000, 'q') + "end");
}

TEST(StringUtils, ReplaceAllRepeatsUntilStable) {
  EXPECT_EQ(StringUtils::ReplaceAll("Hi!! there!", "!", ""), "Hi there");
  // Five spaces become three, then two, then one; with 0 as the last argument the work stops at
  // three.
  EXPECT_EQ(StringUtils::ReplaceAll("a     b", "  ", " "), "a b");       // runs collapse over passes
  EXPECT_EQ(StringUtils::ReplaceAll("a     b", "  ", " ", 0), "a   b");  // one pass only
  EXPECT_EQ(StringUtils::ReplaceAll("nothing here", "!", ""), "nothing here");
}

TEST(SubstringReplacementsSet, FirstChangingEntryWinsAndIsCached) {
  SubstringReplacementsSet set;
  set.Entries = {{"A", "B"}, {"B", "C"}};
  // The second entry would turn this B into C, but the search ends at the first entry that changes
  // the text. "xBx" is untouched by the first entry and so reaches the second.
  EXPECT_EQ(set.ReplaceFirstCached("A"), "B");
  EXPECT_EQ(set.ReplaceFirstCached("xBx"), "xCx");
  EXPECT_EQ(set.ReplaceFirstCached("zzz"), "zzz");
  set.Entries = {{"A", "Q"}};
  EXPECT_EQ(set.ReplaceFirstCached("A"), "B");  // cached before the entries changed
}

TEST(PathUtils, FolderName) {
  // Only the innermost folder is returned, and a bare file name gives an empty string.
  EXPECT_EQ(PathUtils::GetFolderName("a/b/c.json"), "b");
  EXPECT_EQ(PathUtils::GetFolderName("b/c.json"), "b");
  EXPECT_EQ(PathUtils::GetFolderName("c.json"), "");
}
