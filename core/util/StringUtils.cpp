/*
 * Builds and takes apart text: number words, colour tags, spaced names, comma lists, gzip data and
 * repeated replacements. The helpers keep no state between calls except the size cap, which Unzip
 * reads once at its start. Zip and Unzip agree on the gzip format, so what one packs the other
 * restores as long as it fits under the cap.
 */
#include "core/util/StringUtils.h"

#include <zlib.h>

#include <atomic>
#include <cstdio>
#include <istream>
#include <ostream>
#include <stdexcept>

#include "fmt/format.h"

namespace {

// Atomic, so one thread may change the cap while another unzips.
std::atomic<std::size_t> gMaxUnzippedBytes{64u * 1024u * 1024u};

// Indexed by the number itself. The empty entries here and in kTens only fill places, since words
// handles zero and numbers below twenty before it could reach them.
const char* const kUnits[] = {"",         "one",     "two",     "three",     "four",     "five",    "six",
                              "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen",
                              "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
const char* const kTens[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};

// Peels off millions, thousands and hundreds, calling itself for the count of each: 2147 gives
// "two thousand one hundred and forty-seven". The wide type lets the lowest int be negated without
// overflow.
std::string words(long long number) {
  if (number == 0) return "zero";
  if (number < 0) return "minus " + words(-number);
  std::string text;
  if (number >= 1000000) {
    text += words(number / 1000000) + " million ";
    number %= 1000000;
  }
  if (number >= 1000) {
    text += words(number / 1000) + " thousand ";
    number %= 1000;
  }
  if (number >= 100) {
    text += words(number / 100) + " hundred ";
    number %= 100;
  }
  if (number == 0) return text;
  // Joins the part below one hundred to whatever came before, so 1005 reads "one thousand and
  // five".
  if (!text.empty()) text += "and ";
  if (number < 20) {
    text += kUnits[number];
  } else {
    text += kTens[number / 10];
    if (number % 10 != 0) {
      text += "-";
      text += kUnits[number % 10];
    }
  }
  return text;
}

// Decodes one UTF-8 code point at i (advancing i); malformed bytes read as themselves.
char32_t nextCodePoint(std::string_view s, std::size_t& i) {
  // The first byte tells how many bytes follow: none below 0xC0, then one, two or three.
  const auto b0 = static_cast<unsigned char>(s[i]);
  int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : 0;
  // A sequence that would run past the end of the text is read as a single byte, which keeps the
  // loop below within bounds.
  if (extra > 0 && i + static_cast<std::size_t>(extra) >= s.size()) extra = 0;
  // The mask drops the length bits of the first byte, and each further byte adds six bits: D0 96
  // gives 0x10, then 0x416.
  char32_t cp = extra == 0 ? b0 : (b0 & (0x3F >> extra));
  for (int k = 1; k <= extra; ++k)
    cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
  i += 1 + static_cast<std::size_t>(extra);
  return cp;
}

// Upper-case letters of the scripts our texts use: Latin, Greek and Cyrillic.
bool isUpperLetter(char32_t c) {
  if (c >= U'A' && c <= U'Z') return true;
  // 0xD7 is the multiplication sign, which sits among the letters.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return true;  // Latin-1
  // Upper and lower case alternate here, and the parity of the upper case changes between ranges:
  // 0x100 is upper and 0x101 lower, but 0x139 is upper and 0x13A lower.
  if (c >= 0x100 && c <= 0x137) return (c % 2) == 0;     // Latin Extended-A
  if (c >= 0x139 && c <= 0x148) return (c % 2) == 1;
  if (c >= 0x14A && c <= 0x177) return (c % 2) == 0;
  if (c == 0x178 || c == 0x179 || c == 0x17B || c == 0x17D) return true;
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return true;  // Greek
  if (c >= 0x400 && c <= 0x42F) return true;                // Cyrillic
  return false;
}

}  // namespace

std::string StringUtils::ToHex(const engine::Color& color) {
  // The casts truncate: 0.5 gives 127.5, then 127, written as 7F.
  return fmt::format("#{:02X}{:02X}{:02X}", static_cast<int>(color.r * 255.0f), static_cast<int>(color.g * 255.0f),
                     static_cast<int>(color.b * 255.0f));
}

std::string StringUtils::AddColor(std::string_view baseText, const engine::Color& color) {
  std::string out = "<color=" + ToHex(color) + ">";
  out += baseText;
  out += "</color>";
  return out;
}

std::string StringUtils::IntegerToStringVerbalExpression(int number) { return words(number); }

std::string StringUtils::AddSpacesToCamelCasedString(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 2);
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t start = i;
    const char32_t cp = nextCodePoint(text, i);
    if (start > 0 && isUpperLetter(cp)) out += ' ';
    // Copies the original bytes rather than the decoded value, so the text itself passes through
    // unchanged.
    out.append(text.substr(start, i - start));
  }
  return out;
}

std::vector<std::string> StringUtils::GetNonEmptySplitOfCommaSeparatedString(const std::string* text) {
  if (text == nullptr) return {};
  return GetNonEmptySplitOfCommaSeparatedString(std::string_view(*text));
}

std::vector<std::string> StringUtils::GetNonEmptySplitOfCommaSeparatedString(std::string_view text) {
  std::vector<std::string> parts;
  // Without this check the loop would return one empty part for empty text.
  if (text.empty()) return parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) {
      // The rest after the last comma is a part even when empty: "a,,b," gives "a", "", "b" and
      // "".
      parts.emplace_back(text.substr(start));
      return parts;
    }
    parts.emplace_back(text.substr(start, comma - start));
    start = comma + 1;
  }
}

std::vector<std::uint8_t> StringUtils::Zip(std::string_view str) {
  // Level 2 of 9: levels travel zipped while a match waits for them, and on
  // a level's block data this packs several times faster than the default
  // level for about a quarter more bytes. Any level inflates the same.
  constexpr int kLevel = 2;
  z_stream zs{};
  // 15 is the largest window, and adding 16 makes zlib write a gzip header and trailer instead of
  // its own.
  if (deflateInit2(&zs, kLevel, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("gzip: cannot start the compressor");
  }
  // deflateBound gives the worst-case size, so a single deflate call with Z_FINISH can complete
  // the stream.
  std::vector<std::uint8_t> out(deflateBound(&zs, static_cast<uLong>(str.size())) + 32);
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(str.data()));
  zs.avail_in = static_cast<uInt>(str.size());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  const int rc = deflate(&zs, Z_FINISH);
  const std::size_t produced = zs.total_out;
  deflateEnd(&zs);
  if (rc != Z_STREAM_END) throw std::runtime_error("gzip: compression did not finish");
  out.resize(produced);
  return out;
}

std::string StringUtils::Unzip(const std::vector<std::uint8_t>& bytes) { return Unzip(bytes.data(), bytes.size()); }

std::string StringUtils::Unzip(const std::uint8_t* bytes, std::size_t size) {
  z_stream zs{};
  // Adding 16 makes inflate accept gzip data only.
  if (inflateInit2(&zs, 15 + 16) != Z_OK) throw std::runtime_error("gzip: cannot start the decompressor");
  zs.next_in = const_cast<Bytef*>(bytes);
  zs.avail_in = static_cast<uInt>(size);
  const std::size_t cap = MaxUnzippedBytes();
  std::string out;
  char buffer[16384];
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    zs.next_out = reinterpret_cast<Bytef*>(buffer);
    zs.avail_out = sizeof buffer;
    rc = inflate(&zs, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) {
      // Z_BUF_ERROR means that no progress was possible: the input ran out before the stream
      // ended. The message is copied before inflateEnd closes the stream.
      const std::string why = rc == Z_BUF_ERROR ? "truncated stream" : (zs.msg != nullptr ? zs.msg : "corrupt stream");
      inflateEnd(&zs);
      throw std::runtime_error("gzip: " + why);
    }
    const std::size_t got = sizeof buffer - zs.avail_out;
    // Checked before appending, so the result never grows past the cap, while data of exactly that
    // size still passes.
    if (out.size() + got > cap) {
      inflateEnd(&zs);
      throw std::runtime_error(fmt::format("gzip: data inflates past the limit of {} bytes", cap));
    }
    out.append(buffer, got);
  }
  inflateEnd(&zs);
  return out;
}

void StringUtils::CopyTo(std::istream& src, std::ostream& dest) {
  char buffer[4096];
  for (;;) {
    src.read(buffer, sizeof buffer);
    // The last read usually falls short and sets the fail state, so the byte count decides: 5000
    // bytes arrive as 4096, then 904, then 0.
    const std::streamsize got = src.gcount();
    if (got <= 0) return;
    dest.write(buffer, got);
  }
}

std::size_t StringUtils::MaxUnzippedBytes() { return gMaxUnzippedBytes.load(); }

void StringUtils::SetMaxUnzippedBytes(std::size_t bytes) { gMaxUnzippedBytes.store(bytes); }

std::string StringUtils::ReplaceAll(std::string text, std::string_view oldValue, std::string_view newValue,
                                    int maxReplacements) {
  // An empty pattern matches everywhere without moving start forward, so the search below would
  // never end.
  if (oldValue.empty()) return text;
  // Later passes also see matches formed by earlier ones: "aa" to "a" turns "aaaa" into "aa", then
  // "a". The limit stops growing text: "a" to "aa" with a maximum of 2 runs three passes and
  // yields eight letters.
  for (long long pass = 0; maxReplacements < 0 || pass <= maxReplacements; ++pass) {
    const std::size_t before = text.size();
    std::string next;
    next.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t at = text.find(oldValue); at != std::string::npos; at = text.find(oldValue, start)) {
      next.append(text, start, at - start);
      next.append(newValue);
      start = at + oldValue.size();
    }
    next.append(text, start, std::string::npos);
    text = std::move(next);
    // Length decides whether to go on, so a replacement as long as the old value gets one pass.
    if (text.size() == before) break;
  }
  return text;
}
