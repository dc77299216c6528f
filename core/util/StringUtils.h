#pragma once
// Text helpers whose exact output other parts of the game store or send: colour
// tags and hex colours, number words, comma lists, gzip packing of text and
// repeated substring replacement.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

class StringUtils {
 public:
  // "#RRGGBB" from (int)(component * 255), upper case; alpha ignored.
  static std::string ToHex(const engine::Color& color);
  // "<color=#RRGGBB>text</color>".
  static std::string AddColor(std::string_view baseText, const engine::Color& color);
  // English words: "twenty-one", "one hundred and five", "minus three".
  static std::string IntegerToStringVerbalExpression(int number);
  // "PlayerHUD" -> "Player H U D" (a space before every upper-case letter but a first).
  static std::string AddSpacesToCamelCasedString(std::string_view camelCasedString);
  // Split at every ',' keeping empty parts, trimming nothing; empty or missing text gives none.
  static std::vector<std::string> GetNonEmptySplitOfCommaSeparatedString(const std::string* commaSeparatedString);
  static std::vector<std::string> GetNonEmptySplitOfCommaSeparatedString(std::string_view commaSeparatedString);

  // The UTF-8 bytes of the text as one gzip stream.
  static std::vector<std::uint8_t> Zip(std::string_view str);
  // Decompresses one gzip stream into text. Throws std::runtime_error on data
  // that is not gzip, is truncated, or inflates past MaxUnzippedBytes().
  static std::string Unzip(const std::vector<std::uint8_t>& bytes);
  static std::string Unzip(const std::uint8_t* bytes, std::size_t size);
  // Copies a stream to another through a 4096-byte buffer.
  static void CopyTo(std::istream& src, std::ostream& dest);

  // The cap on what Unzip produces (default 64 MiB), so a small hostile packet
  // cannot expand into gigabytes.
  static std::size_t MaxUnzippedBytes();
  static void SetMaxUnzippedBytes(std::size_t bytes);

  // Replaces every occurrence, pass after pass, until a pass changes nothing or
  // maxReplacements + 1 passes have run (negative: no limit).
  static std::string ReplaceAll(std::string text, std::string_view oldValue, std::string_view newValue,
                                int maxReplacements = 1000);
};
