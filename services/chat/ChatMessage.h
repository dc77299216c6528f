#pragma once
// One line of the channel chat as the game's chat listeners see it, and the
// server's status lines, read from the chat's IRC lines with IRCv3 tags. The
// readers fill a record the caller keeps, so a steady chat reuses its strings.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace services::chat {

// One emote occurrence: the chat service's emote id, its position (in
// characters) in the text without emotes, and its code as typed.
struct ChatEmote {
  int Id = 0;
  int Index = 0;
  std::string Code;
};

enum ChatMessageKind : int { ViewerJoined = 0, Chat = 1, Whisper = 2 };

struct ChatMessage {
  int Kind = ChatMessageKind::Chat;
  std::string SenderName;   // display name, else the login with its first letter upper-cased
  std::string ChannelName;  // without the leading '#'
  std::string RawText;
  std::string PlainText;
  std::string TextWithoutEmotes;
  std::vector<ChatEmote> Emotes;  // empty when the message has none
  std::string NameColor;
  std::uint32_t Bits = 0;
  bool IsModerator = false;
  bool IsSubscriber = false;
  bool IsTurbo = false;

  void Clear();
};

// Status codes of the chat server's lines.
enum ChatServerCode : int {
  Ignored = 0,
  ConnectionError = 1,
  InvalidToken = 2,
  LoginMismatch = 3,
  BadlyFormattedCredentials = 4,
  Authenticated = 500,
};

struct ChatServerMessage {
  int Kind = ChatServerCode::Ignored;
  std::string RawLine;
};

// The parts of one IRC line, viewing into it.
struct IrcLine {
  static constexpr int MaxParams = 15;
  std::string_view Tags;    // without the '@'
  std::string_view Prefix;  // without the ':'
  std::string_view Command;
  std::string_view Params[MaxParams];
  int NumParams = 0;  // the trailing parameter included, last
  bool HasTrailing = false;

  std::string_view Nick() const { return Prefix.substr(0, Prefix.find('!')); }
  std::string_view Param(int i) const { return i < NumParams ? Params[i] : std::string_view(); }
  std::string_view Last() const { return NumParams > 0 ? Params[NumParams - 1] : std::string_view(); }
};

// The longest line the chat reads; longer ones are skipped.
constexpr std::size_t MaxChatLineBytes = 8703;

// Splits one line (no CR LF). False for a line that is not IRC: empty, no
// command, a tag or prefix part with nothing after it, invalid UTF-8, a
// control character other than the CTCP marker, or too long.
bool ParseIrcLine(std::string_view line, IrcLine& out);

// The value of a tag, unescaped, control characters dropped; empty when absent.
void ReadTag(std::string_view tags, std::string_view key, std::string& out);

// Fills `out` from a PRIVMSG (kind 1), WHISPER (kind 2) or JOIN (kind 0) line;
// false for any other line.
bool ReadChatMessage(const IrcLine& line, std::string_view raw, ChatMessage& out);

// The status code of a server line for a client logged in as `login`; Ignored
// for lines that say nothing about the log-in or the link.
int ClassifyServerLine(const IrcLine& line, std::string_view login);

// True for text that is valid UTF-8.
bool IsValidUtf8(std::string_view text);

}  // namespace services::chat
