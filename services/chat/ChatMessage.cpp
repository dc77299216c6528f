#include "services/chat/ChatMessage.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

namespace services::chat {

namespace {

bool IsDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

template <class T>
bool ReadNumber(std::string_view text, T& out) {
  if (!IsDigits(text)) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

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
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) out.push_back(static_cast<int>(i));
  }
  out.push_back(static_cast<int>(text.size()));
}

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
      if (dash == std::string_view::npos || !ReadNumber(range.substr(0, dash), first) ||
          !ReadNumber(range.substr(dash + 1), last) || first > last || last >= numChars) {
        continue;
      }
      out.push_back({id, first, last});
    }
  }
  std::sort(out.begin(), out.end(), [](const EmoteRange& a, const EmoteRange& b) { return a.First < b.First; });
  // Overlapping ranges cannot both be codes of the text: the later one goes.
  int end = -1;
  out.erase(std::remove_if(out.begin(), out.end(),
                           [&end](const EmoteRange& r) {
                             if (r.First <= end) return true;
                             end = r.Last;
                             return false;
                           }),
            out.end());
}

void ReadEmotes(std::string_view tagValue, ChatMessage& out) {
  thread_local std::vector<int> offsets;
  thread_local std::vector<EmoteRange> ranges;
  const std::string_view text = out.PlainText;
  CharacterOffsets(text, offsets);
  ReadEmoteRanges(tagValue, static_cast<int>(offsets.size()) - 1, ranges);
  out.TextWithoutEmotes.clear();
  int copiedUpTo = 0;  // byte offset
  int removedChars = 0;
  for (const EmoteRange& range : ranges) {
    const int begin = offsets[static_cast<std::size_t>(range.First)];
    const int end = offsets[static_cast<std::size_t>(range.Last) + 1];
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

bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (c < 0x80) {
      ++i;
      continue;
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
      return false;
    }
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3Fu);
    }
    static constexpr std::array<std::uint32_t, 5> smallest = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

bool ParseIrcLine(std::string_view line, IrcLine& out) {
  out.Tags = out.Prefix = out.Command = {};
  out.NumParams = 0;
  out.HasTrailing = false;
  if (line.empty() || line.size() > MaxChatLineBytes || !IsValidUtf8(line)) return false;
  for (const char c : line) {
    const auto u = static_cast<unsigned char>(c);
    if ((u < 0x20 && u != 0x01) || u == 0x7F) return false;
  }
  std::string_view rest = line;
  if (rest.front() == '@') {
    rest.remove_prefix(1);
    out.Tags = NextToken(rest);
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

void ReadTag(std::string_view tags, std::string_view key, std::string& out) {
  out.clear();
  while (!tags.empty()) {
    const std::size_t semicolon = tags.find(';');
    const std::string_view tag = tags.substr(0, semicolon);
    tags = semicolon == std::string_view::npos ? std::string_view() : tags.substr(semicolon + 1);
    const std::size_t equals = tag.find('=');
    if (tag.substr(0, equals) != key) continue;
    if (equals == std::string_view::npos) return;
    const std::string_view value = tag.substr(equals + 1);
    for (std::size_t i = 0; i < value.size(); ++i) {
      char c = value[i];
      if (c == '\\') {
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
      if (u < 0x20 || u == 0x7F) continue;
      out.push_back(c);
    }
    return;
  }
}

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

  thread_local std::string value;
  ReadTag(line.Tags, "display-name", value);
  if (!value.empty() && EqualsIgnoringCase(value, nick)) {
    out.SenderName = value;
  } else {
    out.SenderName.assign(nick);
    if (out.SenderName[0] >= 'a' && out.SenderName[0] <= 'z')
      out.SenderName[0] = static_cast<char>(out.SenderName[0] - 'a' + 'A');
  }
  if (kind == ChatMessageKind::ViewerJoined) return true;

  out.PlainText.assign(line.Last());
  ReadTag(line.Tags, "color", out.NameColor);
  ReadTag(line.Tags, "bits", value);
  if (!ReadNumber(value, out.Bits)) out.Bits = 0;
  ReadTag(line.Tags, "mod", value);
  out.IsModerator = value == "1";
  ReadTag(line.Tags, "subscriber", value);
  out.IsSubscriber = value == "1";
  ReadTag(line.Tags, "turbo", value);
  out.IsTurbo = value == "1";
  ReadTag(line.Tags, "emotes", value);
  if (value.empty()) {
    out.TextWithoutEmotes = out.PlainText;
  } else {
    ReadEmotes(value, out);
  }
  return true;
}

int ClassifyServerLine(const IrcLine& line, std::string_view login) {
  const std::string_view command = line.Command;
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
