/*
 * Finds places where Japanese text may be broken. Split cuts the text in four passes, by runs of
 * one script, by particles, by opening and by closing brackets, and then walks the pieces in
 * order, gluing particles, punctuation and brackets back onto their neighbours. InsertLineBreaks
 * fills lines with those phrases, measuring each with Length. The work is done on wide characters,
 * with UTF-8 only at the entrance and the exit.
 */
#include "ui/text/Mikan.h"

#include <string_view>

namespace {

// The lead byte gives the first bits and the number of bytes to follow, each adding six bits: E3
// 81 82 becomes 3, then 0xC1, then 0x3042. A byte that cannot lead a sequence becomes U+FFFD, and
// a sequence cut off by the end of the text stops there.
std::u32string decode(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    char32_t cp = 0xFFFD;
    int extra = 0;
    if (c < 0x80) {
      cp = c;
    } else if ((c >> 5) == 0x6) {
      cp = c & 0x1F;
      extra = 1;
    } else if ((c >> 4) == 0xE) {
      cp = c & 0x0F;
      extra = 2;
    } else if ((c >> 3) == 0x1E) {
      cp = c & 0x07;
      extra = 3;
    }
    ++i;
    for (int k = 0; k < extra && i < text.size(); ++k, ++i)
      cp = (cp << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    out += cp;
  }
  return out;
}

std::string encode(std::wstring_view text) {
  std::string out;
  for (const wchar_t w : text) {
    const auto cp = static_cast<char32_t>(w);
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

std::wstring wide(std::string_view utf8) {
  const std::u32string u = decode(utf8);
  return std::wstring(u.begin(), u.end());
}

// The particles, longest-listed first as the pattern's alternation tries
// them. The voiced entries are stored decomposed (the kana, then U+3099) and
// match only text written that way.
const std::vector<std::wstring>& particles() {
  static const std::vector<std::wstring> list = [] {
    const std::wstring all =
        L"でなければ|について|かしら|くらい|けれと\u3099|なのか|は\u3099かり|なか\u3099ら|ことよ|こそ|こと|さえ|しか|"
        L"した|たり|た\u3099け|"
        L"た\u3099に|た\u3099の|つつ|ても|てよ|て\u3099も|とも|から|なと\u3099|なり|のて\u3099|のに|ほと\u3099|"
        L"まて\u3099|もの|やら|より|って|"
        L"て\u3099|と|な|に|ね|の|も|は|は\u3099|へ|や|わ|を|か|か\u3099|さ|し|そ\u3099|て";
    std::vector<std::wstring> out;
    std::size_t start = 0;
    for (std::size_t bar = all.find(L'|');; bar = all.find(L'|', start)) {
      // The last entry has no bar after it, so it is taken up to the end of the list before the
      // loop stops.
      out.push_back(all.substr(start, bar == std::wstring::npos ? std::wstring::npos : bar - start));
      if (bar == std::wstring::npos) break;
      start = bar + 1;
    }
    return out;
  }();
  return list;
}

bool isAsciiAlnum(wchar_t c) {
  return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9');
}
bool isKanji(wchar_t c) {
  return (c >= L'一' && c <= L'龠') || c == L'々' || c == L'〆' || c == L'ヵ' || c == L'ヶ' || c == L'ゝ';
}
bool isHiragana(wchar_t c) { return (c >= L'ぁ' && c <= L'ん') || c == L'ゝ'; }
bool isKatakana(wchar_t c) { return (c >= L'ァ' && c <= L'ヴ') || c == L'ー'; }
bool isFullWidthAlnum(wchar_t c) {
  return (c >= L'ａ' && c <= L'ｚ') || (c >= L'Ａ' && c <= L'Ｚ') || (c >= L'０' && c <= L'９');
}
bool isBracketBegin(wchar_t c) {
  return std::wstring_view(L"〈《「『｢（([【〔〚〖〘❮❬❪❨<{❲❰｛❴").find(c) != std::wstring_view::npos;
}
bool isBracketEnd(wchar_t c) {
  return std::wstring_view(L"〉》」』｣)）]】〕〗〙〛}>❩❫❭❯❱❳❵｝").find(c) != std::wstring_view::npos;
}
bool isPeriod(wchar_t c) { return std::wstring_view(L".,。、！!？?").find(c) != std::wstring_view::npos; }

std::size_t runOf(std::wstring_view t, std::size_t i, bool (*in)(wchar_t)) {
  std::size_t j = i;
  while (j < t.size() && in(t[j])) ++j;
  return j - i;
}

// The length of the keyword match at i (0 for none), trying the pattern's
// alternatives in order.
std::size_t keywordAt(std::wstring_view t, std::size_t i) {
  if (t.substr(i, 6) == L"&nbsp;") return 6;
  if (const std::size_t word = runOf(t, i, isAsciiAlnum); word > 0) {
    // A word, a dot and at least two lower-case letters ("example.com").
    if (i + word < t.size() && t[i + word] == L'.') {
      std::size_t k = i + word + 1;
      while (k < t.size() && t[k] >= L'a' && t[k] <= L'z') ++k;
      // Without two letters after the dot the match falls through to the plain run further down:
      // "3.14" gives 1 here, for the "3" alone.
      if (k - (i + word + 1) >= 2) return k - i;
    }
  }
  // The repeat mark ゝ is in both the kanji and the hiragana set, so the order of these lines
  // decides that a run starting with it is taken as kanji.
  if (const std::size_t n = runOf(t, i, isKanji)) return n;
  if (const std::size_t n = runOf(t, i, isHiragana)) return n;
  if (const std::size_t n = runOf(t, i, isKatakana)) return n;
  if (const std::size_t n = runOf(t, i, isAsciiAlnum)) return n;
  return runOf(t, i, isFullWidthAlnum);
}

std::size_t particleAt(std::wstring_view t, std::size_t i) {
  // The first hit wins, so an entry must stand before any shorter one it begins with: "について"
  // matches with length 4 only because it is tried before "に".
  for (const std::wstring& p : particles())
    if (t.substr(i, p.size()) == p) return p.size();
  return 0;
}

std::size_t bracketBeginAt(std::wstring_view t, std::size_t i) { return isBracketBegin(t[i]) ? 1 : 0; }
std::size_t bracketEndAt(std::wstring_view t, std::size_t i) { return isBracketEnd(t[i]) ? 1 : 0; }

// A split by a pattern with one capturing group: the text between matches and
// each match, in order.
template <class Match>
void splitKeeping(std::vector<std::wstring>& pieces, Match match) {
  // Every match also emits the text before it, even when empty: "私は" split by keywordAt gives "",
  // "私", "", "は", "". Nothing is dropped, so the pieces still join to the input, and Split skips
  // the empty ones.
  std::vector<std::wstring> out;
  out.reserve(pieces.size() * 2);
  for (const std::wstring& piece : pieces) {
    std::size_t last = 0;
    for (std::size_t i = 0; i < piece.size();) {
      const std::size_t n = match(piece, i);
      if (n == 0) {
        ++i;
        continue;
      }
      out.push_back(piece.substr(last, i - last));
      out.push_back(piece.substr(i, n));
      i += n;
      last = i;
    }
    out.push_back(piece.substr(last));
  }
  pieces.swap(out);
}

bool containsParticle(const std::wstring& t) {
  for (std::size_t i = 0; i < t.size(); ++i)
    if (particleAt(t, i) > 0) return true;
  return false;
}
// Punctuation belongs to none of the keyword runs, so it reaches Split as a piece of its own and
// is treated there like a particle.
bool endsWithPeriods(const std::wstring& t) { return !t.empty() && isPeriod(t.back()); }
bool containsAny(const std::wstring& t, bool (*in)(wchar_t)) {
  for (const wchar_t c : t)
    if (in(c)) return true;
  return false;
}

}  // namespace

int Mikan::Length(std::string_view text) {
  int units = 0;
  // Code points from U+10000 up take a surrogate pair in UTF-16 and count as 2; the rest count as
  // 1.
  for (const char32_t cp : decode(text)) units += cp >= 0x10000 ? 2 : 1;
  return units;
}

std::vector<std::string> Mikan::Split(std::string_view text) {
  std::vector<std::wstring> pieces{wide(text)};
  // The order matters: script runs come first, so the particle pass sees "これは" as one hiragana run
  // and cuts it into "これ" and "は".
  splitKeeping(pieces, keywordAt);
  splitKeeping(pieces, particleAt);
  splitKeeping(pieces, bracketBeginAt);
  splitKeeping(pieces, bracketEndAt);
  std::vector<std::wstring> phrases;
  enum class Kind { None, Keyword, BracketBegin, BracketEnd } previous = Kind::None;
  std::wstring held;  // opening brackets waiting for what follows them
  for (std::wstring piece : pieces) {
    if (piece.empty()) continue;
    // Judged before any held bracket is put in front, so it describes the piece itself.
    const bool token = endsWithPeriods(piece) || containsParticle(piece);
    if (containsAny(piece, isBracketBegin)) {
      // Consecutive opening brackets wait together.
      held = previous == Kind::BracketBegin ? held + piece : piece;
      previous = Kind::BracketBegin;
      continue;
    }
    // A closing bracket joins the phrase before it, so "「東京」" ends up as one phrase and no line
    // starts with the bracket.
    if (containsAny(piece, isBracketEnd)) {
      if (previous == Kind::BracketBegin) piece = held + piece;  // an empty pair keeps both brackets
      held.clear();
      if (phrases.empty()) {
        phrases.push_back(piece);
      } else {
        phrases.back() += piece;
      }
      previous = Kind::BracketEnd;
      continue;
    }
    if (previous == Kind::BracketBegin) {
      piece = held + piece;
      held.clear();
      previous = Kind::None;
    }
    // For "私は学生", "私" opens a phrase, "は" joins it as hiragana after a keyword and resets the
    // state to None, and "学生" then opens the second phrase.
    if (token && !phrases.empty() && previous == Kind::None) {
      phrases.back() += piece;
      previous = Kind::Keyword;
    } else if ((token && phrases.size() > 1) || (previous == Kind::Keyword && containsAny(piece, isHiragana))) {
      phrases.back() += piece;
      previous = Kind::None;
    } else {
      phrases.push_back(piece);
      previous = Kind::Keyword;
    }
  }
  if (previous == Kind::BracketBegin && !held.empty()) phrases.push_back(held);  // brackets at the very end stay
  std::vector<std::string> out;
  out.reserve(phrases.size());
  for (const std::wstring& phrase : phrases) out.push_back(encode(phrase));
  return out;
}

std::string Mikan::InsertLineBreaks(std::string_view text, int max) {
  std::string out;
  out.reserve(text.size() + 16);
  int c = 0;
  for (const std::string& phrase : Split(text)) {
    const int n = Length(phrase);
    // A phrase may overshoot if that misses the limit by no more than breaking early would. With
    // max 10 and 8 units on the line, a phrase of 3 stays (1 over, 2 free), while one of 5 moves
    // down (3 over). With a max of zero or less, a newline goes between all phrases.
    const bool breakHere = c >= max || (c + n >= max && c + n - max > max - c);
    // The test on c keeps an overlong first phrase from being preceded by an empty line.
    if (breakHere && c > 0) {
      out += '\n';
      c = 0;
    }
    out += phrase;
    c += n;
  }
  return out;
}
