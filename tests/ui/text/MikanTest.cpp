#include "ui/text/Mikan.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

std::string joined(const std::vector<std::string>& phrases) {
  return std::accumulate(phrases.begin(), phrases.end(), std::string());
}

TEST(Mikan, ParticlesAndFinalPunctuationJoinTheirWord) {
  EXPECT_EQ(Mikan::Split("私は学生です。"), (std::vector<std::string>{"私は", "学生です。"}));
}

TEST(Mikan, BracketsKeepEveryCharacter) {
  for (const char* text : {"「", "（「あ」）", "「」", "」あ", "a「b"}) {
    EXPECT_EQ(joined(Mikan::Split(text)), text) << text;
  }
  EXPECT_EQ(Mikan::Split("」あ").front(), "」") << "a closing bracket first is a phrase of its own";
}

TEST(Mikan, TextWithADecomposedVoicedMarkIsKeptWhole) {
  // The voiced particles are listed decomposed; text written that way still
  // comes back unchanged.
  EXPECT_EQ(joined(Mikan::Split("猫\u304b\u3099好き")), "猫\u304b\u3099好き");
}

TEST(Mikan, LineBreaksOvershootOnlyLessThanTheRoomLeft) {
  // Phrases of 7 then 5 characters at a limit of 10: overshoot 2, room 3, same line.
  EXPECT_EQ(Mikan::InsertLineBreaks("東京都大阪府京abcde", 10).find('\n'), std::string::npos);
  // 7 then 7: overshoot 4, room 3, a new line.
  const std::string broken = Mikan::InsertLineBreaks("東京都大阪府京abcdefg", 10);
  EXPECT_NE(broken.find('\n'), std::string::npos);
  EXPECT_EQ(Mikan::InsertLineBreaks("", 10), "");
  for (const int limit : {0, -5, 1}) {
    const std::string text = Mikan::InsertLineBreaks("東京都大阪府京都", limit);
    EXPECT_NE(text.front(), '\n') << "no empty first line at limit " << limit;
    EXPECT_EQ(text.find("\n\n"), std::string::npos);
  }
}

}  // namespace
