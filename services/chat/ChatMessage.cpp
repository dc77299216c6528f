/*
 * Turns one raw IRC line into the records that chat listeners receive. ParseIrcLine checks the
 * bytes and cuts the line into views; ReadChatMessage then copies a PRIVMSG, WHISPER or JOIN into
 * a record the caller owns, while ClassifyServerLine maps log-in and link lines to a status code.
 * Because IrcLine holds views, the line's bytes must stay alive and unchanged until those readers
 * are done. Tag values stay escaped until a reader unescapes the ones it needs. Scratch buffers
 * are thread_local, so repeated calls reuse memory without sharing it between threads.
 */
#include "services/chat/ChatMessage.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <limits>

namespace services::chat {

namespace {

// Empty text needs its own test, since all_of accepts an empty range.
bool IsDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

template <class T>
bool ReadNumber(std::string_view text, T& out) {
  // from_chars would take a leading '-' for a signed type, so the digit test comes first.
  if (!IsDigits(text)) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  // A value too large for T fails here and leaves `out` as it was: "4294967296" does not fit an
  // unsigned 32-bit number.
  return error == std::errc() && end == text.data() + text.size();
}

// Changes ASCII letters alone, whatever the locale, so the bytes of multi-byte characters compare
// exactly.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

bool ContainsIgnoringCase(std::string_view text, std::string_view word) {
  if (word.size() > text.size()) return false;
  for (std::size_t i = 0; i + word.size() <= text.size(); ++i) {
    if (EqualsIgnoringCase(text.substr(i, word.size()), word)) return true;
  }
  return false;
}

// Expects `rest` to start at the token: a leading blank gives an empty token, which ParseIrcLine
// refuses as tags, prefix or command. Blanks after the token are skipped as a run, so `rest` ends
// up empty or at the next token.
std::string_view NextToken(std::string_view& rest) {
  const std::size_t space = rest.find(' ');
  const std::string_view token = rest.substr(0, space);
  rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  return token;
}

// Byte offset of every character start of `text`, plus its end.
void CharacterOffsets(std::string_view text, std::vector<int>& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Continuation bytes have the form 10xxxxxx and start no character. "é!" is the bytes C3 A9
    // 21, so its offsets are 0 and 2, followed by the end, 3.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) out.push_back(static_cast<int>(i));
  }
  // The extra entry lets ReadEmotes look up `range.Last + 1` for a range that ends on the last
  // character.
  out.push_back(static_cast<int>(text.size()));
}

// Both ends are inclusive and count characters, not bytes.
struct EmoteRange {
  int Id;
  int First;
  int Last;
};

// Reads "id:a-b,c-d/id:e-f" into ranges inside [0, numChars); a broken range is dropped alone.
void ReadEmoteRanges(std::string_view value, int numChars, std::vector<EmoteRange>& out) {
  out.clear();
  while (!value.empty()) {
    const std::size_t slash = value.find('/');
    std::string_view entry = value.substr(0, slash);
    value = slash == std::string_view::npos ? std::string_view() : value.substr(slash + 1);
    const std::size_t colon = entry.find(':');
    if (colon == std::string_view::npos) continue;
    int id = 0;
    if (!ReadNumber(entry.substr(0, colon), id)) continue;
    std::string_view ranges = entry.substr(colon + 1);
    while (!ranges.empty()) {
      const std::size_t comma = ranges.find(',');
      const std::string_view range = ranges.substr(0, comma);
      ranges = comma == std::string_view::npos ? std::string_view() : ranges.substr(comma + 1);
      const std::size_t dash = range.find('-');
      int first = 0;
      int last = 0;
      // In a text of 5 characters 0-4 passes and 0-5 is dropped. ReadEmotes indexes its offset
      // table with these numbers unchecked, so the bounds must hold here.
      if (dash == std::string_view::npos || !ReadNumber(range.substr(0, dash), first) ||
          !ReadNumber(range.substr(dash + 1), last) || first > last || last >= numChars) {
        continue;
      }
      out.push_back({id, first, last});
    }
  }
  // The tag groups ranges by emote id, but ReadEmotes copies the text from left to right and needs
  // them by position.
  std::sort(out.begin(), out.end(), [](const EmoteRange& a, const EmoteRange& b) { return a.First < b.First; });
  // Overlapping ranges cannot both be codes of the text: the later one goes.
  int end = -1;
  out.erase(std::remove_if(out.begin(), out.end(),
                           [&end](const EmoteRange& r) {
                             // A dropped range does not move `end`: of 0-4, 3-6 and 5-9 the first
                             // and third stay. A repeated range goes the same way.
                             if (r.First <= end) return true;
                             end = r.Last;
                             return false;
                           }),
            out.end());
}

// Cuts the emotes out of PlainText in one pass. For "Kappa hi Kappa" with "25:0-4,9-13" the first
// emote gets Index 0 and removes 5 characters; the second gets 9 - 5 = 4, and " hi " is left as
// TextWithoutEmotes. Emotes must be empty on entry, because entries are appended.
void ReadEmotes(std::string_view tagValue, ChatMessage& out) {
  thread_local std::vector<int> offsets;
  thread_local std::vector<EmoteRange> ranges;
  // A view into PlainText, which therefore must not change before the last append below.
  const std::string_view text = out.PlainText;
  // In ASCII text a character's index is its byte offset.
  const bool ascii = std::none_of(text.begin(), text.end(), [](char c) { return (c & 0x80) != 0; });
  if (!ascii) CharacterOffsets(text, offsets);
  const int numChars = ascii ? static_cast<int>(text.size()) : static_cast<int>(offsets.size()) - 1;
  const auto offset = [&](int index) { return ascii ? index : offsets[static_cast<std::size_t>(index)]; };
  ReadEmoteRanges(tagValue, numChars, ranges);
  out.TextWithoutEmotes.clear();
  int copiedUpTo = 0;  // byte offset
  int removedChars = 0;
  for (const EmoteRange& range : ranges) {
    const int begin = offset(range.First);
    const int end = offset(range.Last + 1);
    out.TextWithoutEmotes.append(
        text.substr(static_cast<std::size_t>(copiedUpTo), static_cast<std::size_t>(begin - copiedUpTo)));
    ChatEmote& emote = out.Emotes.emplace_back();
    emote.Id = range.Id;
    emote.Index = range.First - removedChars;
    emote.Code.assign(text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin)));
    removedChars += range.Last - range.First + 1;
    copiedUpTo = end;
  }
  out.TextWithoutEmotes.append(text.substr(static_cast<std::size_t>(copiedUpTo)));
}

}  // namespace

// The record is reused from message to message, so a field without a reset here would carry its
// old value into the next one.
void ChatMessage::Clear() {
  Kind = ChatMessageKind::Chat;
  SenderName.clear();
  ChannelName.clear();
  RawText.clear();
  PlainText.clear();
  TextWithoutEmotes.clear();
  Emotes.clear();
  NameColor.clear();
  Bits = 0;
  IsModerator = false;
  IsSubscriber = false;
  IsTurbo = false;
}

namespace {

constexpr std::uint64_t kEveryByte = 0x0101010101010101ull;
constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

// True when all eight bytes are printable ASCII (0x20 to 0x7E).
bool PrintableAscii(const char* bytes) {
  std::uint64_t word;
  // memcpy because `bytes` may have any alignment.
  std::memcpy(&word, bytes, sizeof word);
  // Sets a byte's high bit when it is under 0x20. A borrow can mark a higher byte wrongly, but it
  // starts at a byte that is itself too small, so the yes-or-no answer stays right.
  const std::uint64_t below = (word - kEveryByte * 0x20) & ~word;
  // The XOR turns a 0x7F byte into zero, and the next line marks zero bytes by the same
  // subtract-and-mask method.
  const std::uint64_t del = word ^ (kEveryByte * 0x7F);
  const std::uint64_t isDel = (del - kEveryByte) & ~del;
  return ((word | below | isDel) & kHighBits) == 0;
}

// The length of the UTF-8 character at `i`, 0 when it is not one.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
  const auto c = static_cast<unsigned char>(text[i]);
  std::size_t length = 0;
  std::uint32_t code = 0;
  if (c < 0x80) {
    return 1;
  } else if ((c & 0xE0) == 0xC0) {
    length = 2;
    code = c & 0x1Fu;
  } else if ((c & 0xF0) == 0xE0) {
    length = 3;
    code = c & 0x0Fu;
  } else if ((c & 0xF8) == 0xF0) {
    length = 4;
    code = c & 0x07u;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3Fu);
  }
  // The smallest code that needs each length, indexed by length. It refuses overlong forms: C0 AF
  // decodes to 0x2F in two bytes, below 0x80. Surrogates and codes above 0x10FFFF are refused as
  // well.
  static constexpr std::array<std::uint32_t, 5> smallest = {0, 0, 0x80, 0x800, 0x10000};
  if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

// Valid UTF-8 and, when `refuseControls`, no control character but the CTCP
// marker. Runs of printable ASCII go eight bytes at a time.
bool CleanText(std::string_view text, bool refuseControls) {
  std::size_t i = 0;
  const std::size_t size = text.size();
  while (i < size) {
    if (i + 8 <= size && PrintableAscii(text.data() + i)) {
      i += 8;
      continue;
    }
    const auto u = static_cast<unsigned char>(text[i]);
    // Control characters are valid one-byte UTF-8, so Utf8Length would let them through.
    if (refuseControls && ((u < 0x20 && u != 0x01) || u == 0x7F)) return false;
    const std::size_t length = Utf8Length(text, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

}  // namespace

bool IsValidUtf8(std::string_view text) { return CleanText(text, false); }

// The fields in `out` are meaningful on true; a refused line can leave some of them filled. Old
// Params entries are not wiped, so read them through NumParams, Param or Last.
bool ParseIrcLine(std::string_view line, IrcLine& out) {
  out.Tags = out.Prefix = out.Command = {};
  out.NumParams = 0;
  out.HasTrailing = false;
  if (line.empty() || line.size() > MaxChatLineBytes || !CleanText(line, true)) return false;
  std::string_view rest = line;
  if (rest.front() == '@') {
    rest.remove_prefix(1);
    out.Tags = NextToken(rest);
    // The test on `rest` also guards the front() call that follows.
    if (out.Tags.empty() || rest.empty()) return false;
  }
  if (rest.front() == ':') {
    rest.remove_prefix(1);
    out.Prefix = NextToken(rest);
    if (out.Prefix.empty() || rest.empty()) return false;
  }
  out.Command = NextToken(rest);
  const bool letters = !out.Command.empty() && std::all_of(out.Command.begin(), out.Command.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  });
  if (!letters && !(out.Command.size() == 3 && IsDigits(out.Command))) return false;
  while (!rest.empty() && out.NumParams < IrcLine::MaxParams) {
    // The fifteenth parameter takes the whole remainder, blanks included, even without a ':'. A
    // lone ':' adds an empty parameter, so "PRIVMSG #ann :" has two.
    if (rest.front() == ':' || out.NumParams == IrcLine::MaxParams - 1) {
      if (rest.front() == ':') rest.remove_prefix(1);
      out.Params[out.NumParams++] = rest;
      out.HasTrailing = true;
      break;
    }
    out.Params[out.NumParams++] = NextToken(rest);
  }
  return true;
}

namespace {

// A tag's value as stored, unescaped into `out`, control characters dropped.
void Unescape(std::string_view value, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < value.size(); ++i) {
    char c = value[i];
    if (c == '\\') {
      // A lone backslash at the end of the value is dropped.
      if (++i == value.size()) break;
      switch (value[i]) {
        case ':': c = ';'; break;
        case 's': c = ' '; break;
        case 'r': c = '\r'; break;
        case 'n': c = '\n'; break;
        default: c = value[i]; break;
      }
    }
    const auto u = static_cast<unsigned char>(c);
    // Runs after unescaping, so an escaped CR or LF is dropped too and cannot put a line break
    // into a name or colour.
    if (u < 0x20 || u == 0x7F) continue;
    out.push_back(c);
  }
}

// The stored values of the tags a chat message reads, found in one pass over
// the tag part; the first tag of a key counts, and a key with no '=' has an
// empty value.
struct MessageTags {
  enum Key { DisplayName, Color, Bits, Mod, Subscriber, Turbo, Emotes, Count };
  // Must keep the order of Key, which indexes Names, Values and `found` alike; Count stays last
  // because it sizes them.
  static constexpr std::array<std::string_view, Count> Names = {"display-name", "color", "bits",  "mod",
                                                                "subscriber",   "turbo", "emotes"};
  std::array<std::string_view, Count> Values{};

  // For "mod=1;emotes=;turbo" Mod gets "1", while Emotes and Turbo count as found with empty
  // values. The walk stops early once all the keys are found.
  explicit MessageTags(std::string_view tags) {
    std::array<bool, Count> found{};
    int missing = Count;
    std::size_t start = 0;
    while (start < tags.size() && missing > 0) {
      // Keys are short and values may be long: walk the key, then jump to
      // the value's end.
      std::size_t keyEnd = start;
      while (keyEnd < tags.size() && tags[keyEnd] != ';' && tags[keyEnd] != '=') ++keyEnd;
      std::size_t equals = std::string_view::npos;
      std::size_t end = keyEnd;
      if (keyEnd < tags.size() && tags[keyEnd] == '=') {
        equals = keyEnd;
        end = std::min(tags.find(';', keyEnd + 1), tags.size());
      }
      const std::string_view key = tags.substr(start, keyEnd - start);
      for (int k = 0; k < Count; ++k) {
        // A key already found is passed over, so a repeated tag cannot replace the first value.
        if (found[k] || key != Names[k]) continue;
        found[k] = true;
        --missing;
        if (equals != std::string_view::npos) Values[k] = tags.substr(equals + 1, end - equals - 1);
        break;
      }
      start = end + 1;
    }
  }
};

}  // namespace

void ReadTag(std::string_view tags, std::string_view key, std::string& out) {
  out.clear();
  while (!tags.empty()) {
    const std::size_t semicolon = tags.find(';');
    const std::string_view tag = tags.substr(0, semicolon);
    tags = semicolon == std::string_view::npos ? std::string_view() : tags.substr(semicolon + 1);
    const std::size_t equals = tag.find('=');
    // Compares the whole key, so "mod" does not match a tag named "mode".
    if (tag.substr(0, equals) != key) continue;
    if (equals == std::string_view::npos) return;
    Unescape(tag.substr(equals + 1), out);
    return;
  }
}

// Returns false before touching `out`, so a refused line leaves the caller's record as it was.
bool ReadChatMessage(const IrcLine& line, std::string_view raw, ChatMessage& out) {
  int kind = 0;
  if (line.Command == "PRIVMSG") {
    kind = ChatMessageKind::Chat;
  } else if (line.Command == "WHISPER") {
    kind = ChatMessageKind::Whisper;
  } else if (line.Command == "JOIN") {
    kind = ChatMessageKind::ViewerJoined;
  } else {
    return false;
  }
  const std::string_view nick = line.Nick();
  if (nick.empty() || line.NumParams < (kind == ChatMessageKind::ViewerJoined ? 1 : 2)) return false;
  out.Clear();
  out.Kind = kind;
  out.RawText.assign(raw);
  std::string_view channel = line.Param(0);
  if (!channel.empty() && channel.front() == '#') channel.remove_prefix(1);
  out.ChannelName.assign(channel);

  const MessageTags tags(line.Tags);
  thread_local std::string value;
  Unescape(tags.Values[MessageTags::DisplayName], value);
  // The display name is used when it differs from the login in letter case alone: "ANN" is kept
  // for "ann", while any other name gives way to the login, shown as "Ann".
  if (!value.empty() && EqualsIgnoringCase(value, nick)) {
    out.SenderName = value;
  } else {
    out.SenderName.assign(nick);
    if (out.SenderName[0] >= 'a' && out.SenderName[0] <= 'z')
      out.SenderName[0] = static_cast<char>(out.SenderName[0] - 'a' + 'A');
  }
  // A JOIN has no text, so the remaining fields keep the defaults from Clear.
  if (kind == ChatMessageKind::ViewerJoined) return true;

  out.PlainText.assign(line.Last());
  Unescape(tags.Values[MessageTags::Color], out.NameColor);
  Unescape(tags.Values[MessageTags::Bits], value);
  // Missing, non-numeric or overflowing values count as no bits.
  if (!ReadNumber(value, out.Bits)) out.Bits = 0;
  Unescape(tags.Values[MessageTags::Mod], value);
  out.IsModerator = value == "1";
  Unescape(tags.Values[MessageTags::Subscriber], value);
  out.IsSubscriber = value == "1";
  Unescape(tags.Values[MessageTags::Turbo], value);
  out.IsTurbo = value == "1";
  Unescape(tags.Values[MessageTags::Emotes], value);
  if (value.empty()) {
    out.TextWithoutEmotes = out.PlainText;
  } else {
    ReadEmotes(value, out);
  }
  return true;
}

// Order matters: the two log-in texts are looked for before the channel test, so they count even
// in a notice addressed to a channel. A notice to "*" with any other text is a ConnectionError.
int ClassifyServerLine(const IrcLine& line, std::string_view login) {
  const std::string_view command = line.Command;
  // The first parameter of the welcome is the name the server gave the client; a difference in
  // letter case is accepted.
  if (command == "001") return EqualsIgnoringCase(line.Param(0), login) ? Authenticated : LoginMismatch;
  if (command == "433") return LoginMismatch;
  if (command == "464") return InvalidToken;
  if (command == "432") return BadlyFormattedCredentials;
  if (command == "NOTICE") {
    const std::string_view text = line.Last();
    if (ContainsIgnoringCase(text, "Login authentication failed")) return InvalidToken;
    if (ContainsIgnoringCase(text, "Improperly formatted auth")) return BadlyFormattedCredentials;
    // A notice to a channel (a refused message, a slow mode) leaves the link up.
    if (line.NumParams >= 2 && !line.Param(0).empty() && line.Param(0).front() == '#') return Ignored;
    return ConnectionError;
  }
  if (command == "ERROR") return ContainsIgnoringCase(line.Last(), "password") ? InvalidToken : ConnectionError;
  return Ignored;
}

}  // namespace services::chat
