#include "services/chat/ChatMessage.h"

#include <gtest/gtest.h>

#include <string>

#include "services/chat/ChatClient.h"

using namespace services::chat;

namespace {

// Reads one line as the chat link does; false when the line is skipped.
bool Read(const std::string& line, ChatMessage& message) {
  IrcLine parsed;
  return ParseIrcLine(line, parsed) && ReadChatMessage(parsed, line, message);
}

}  // namespace

TEST(ChatMessageTest, ReadsATaggedChatLine) {
  const std::string line =
      "@badge-info=;badges=moderator/1;bits=150;color=#1E90FF;display-name=AnnTheGreat;emotes=25:0-4,12-16/"
      "1902:6-10;mod=1;subscriber=1;turbo=0;user-type=mod "
      ":annthegreat!annthegreat@annthegreat.tmi.twitch.tv PRIVMSG #streamer :Kappa Keepo Kappa cheer";
  ChatMessage message;
  ASSERT_TRUE(Read(line, message));
  EXPECT_EQ(message.Kind, ChatMessageKind::Chat);
  EXPECT_EQ(message.SenderName, "AnnTheGreat");
  EXPECT_EQ(message.ChannelName, "streamer");
  EXPECT_EQ(message.RawText, line);
  EXPECT_EQ(message.PlainText, "Kappa Keepo Kappa cheer");
  EXPECT_EQ(message.TextWithoutEmotes, "   cheer");
  EXPECT_EQ(message.NameColor, "#1E90FF");
  EXPECT_EQ(message.Bits, 150u);
  EXPECT_TRUE(message.IsModerator);
  EXPECT_TRUE(message.IsSubscriber);
  EXPECT_FALSE(message.IsTurbo);
  ASSERT_EQ(message.Emotes.size(), 3u);
  // In text order, each at its place in the text without emotes.
  EXPECT_EQ(message.Emotes[0].Id, 25);
  EXPECT_EQ(message.Emotes[0].Index, 0);
  EXPECT_EQ(message.Emotes[0].Code, "Kappa");
  EXPECT_EQ(message.Emotes[1].Id, 1902);
  EXPECT_EQ(message.Emotes[1].Index, 1);
  EXPECT_EQ(message.Emotes[1].Code, "Keepo");
  EXPECT_EQ(message.Emotes[2].Index, 2);
}

TEST(ChatMessageTest, HostileTagValues) {
  struct Case {
    const char* tags;
    const char* sender;
    std::uint32_t bits;
    std::size_t emotes;
  };
  const Case cases[] = {
      // A display name that is not the login's spelling gives way to the login.
      {"display-name=Admin;bits=5", "Bob", 5, 0},
      {"display-name=BOB", "BOB", 0, 0},
      {"display-name=", "Bob", 0, 0},
      // Escapes are read; control characters vanish, also escaped ones.
      {"display-name=B\\no\\rb", "Bob", 0, 0},
      {"bits=4294967296", "Bob", 0, 0},
      {"bits=-3", "Bob", 0, 0},
      {"bits=12abc", "Bob", 0, 0},
      {"bits=4294967295", "Bob", 4294967295u, 0},
      // Only the broken occurrence goes.
      {"emotes=25:0-4,9-99", "Bob", 0, 1},
      {"emotes=25:4-0,0-4", "Bob", 0, 1},
      {"emotes=x:0-4/7:6-8", "Bob", 0, 1},
      {"emotes=25:0-4,2-6", "Bob", 0, 1},
      {"emotes=25:0-", "Bob", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tags);
    ChatMessage message;
    ASSERT_TRUE(Read(std::string("@") + c.tags + " :bob!bob@host PRIVMSG #ann :Kappa hey", message));
    EXPECT_EQ(message.SenderName, c.sender);
    EXPECT_EQ(message.Bits, c.bits);
    EXPECT_EQ(message.Emotes.size(), c.emotes);
  }
  std::string color;
  ReadTag("color=#F00\\sred\\:\\\\x;mod=1", "color", color);
  EXPECT_EQ(color, "#F00 red;\\x");
}

TEST(ChatMessageTest, EmotePositionsCountCharactersNotBytes) {
  ChatMessage message;
  ASSERT_TRUE(Read("@emotes=25:3-7 :bob!bob@host PRIVMSG #ann :\xc3\xa9\xc3\xa9 Kappa", message));
  ASSERT_EQ(message.Emotes.size(), 1u);
  EXPECT_EQ(message.Emotes[0].Code, "Kappa");
  EXPECT_EQ(message.TextWithoutEmotes, "\xc3\xa9\xc3\xa9 ");
}

TEST(ChatMessageTest, SkipsLinesThatAreNotChat) {
  const std::string bad[] = {
      "",
      "@tags-only",
      ":prefix-only",
      "@a=b :p",
      "12 #a :x",
      ":bob!b@h PRIVMSG #ann :bad \xff utf8",
      ":bob!b@h PRIVMSG #ann :over\xc0\xaf long",
      std::string(":bob!b@h PRIVMSG #ann :nul\0inside", 31),
      std::string(MaxChatLineBytes + 1, 'A'),
  };
  for (const std::string& line : bad) {
    SCOPED_TRACE(line.substr(0, 40));
    IrcLine parsed;
    EXPECT_FALSE(ParseIrcLine(line, parsed));
  }
  ChatMessage message;
  EXPECT_FALSE(Read(":irc.test 001 ann :Welcome", message));
  EXPECT_FALSE(Read("PRIVMSG #ann :no sender", message));
}

TEST(ChatMessageTest, EveryByteOfALongLineIsChecked) {
  // Long runs of plain text are checked several bytes at a time: a bad byte
  // or a character cut in two is found wherever it sits.
  const std::string head = ":bob!b@h PRIVMSG #ann :";
  const std::string text(40, 'a');
  for (std::size_t at = 0; at <= text.size(); ++at) {
    SCOPED_TRACE(at);
    IrcLine parsed;
    for (const char* bad : {"\x7f", "\x1f", "\x0a", "\xff", "\xc3", "\x80", "\xe2\x82"}) {
      const std::string line = head + text.substr(0, at) + bad + text.substr(at);
      EXPECT_FALSE(ParseIrcLine(line, parsed)) << static_cast<int>(static_cast<unsigned char>(bad[0]));
    }
    // Two- and three-byte characters and the CTCP marker pass at any place.
    for (const char* good : {"\xc3\xa9", "\xe2\x82\xac", "\x01", " ~"}) {
      const std::string line = head + text.substr(0, at) + good + text.substr(at);
      ASSERT_TRUE(ParseIrcLine(line, parsed));
      EXPECT_EQ(parsed.Last(), text.substr(0, at) + good + text.substr(at));
    }
  }
}

TEST(ChatMessageTest, TheFirstTagOfAKeyCounts) {
  struct Case {
    const char* tags;
    std::uint32_t bits;
    bool moderator;
    const char* color;
  };
  const Case cases[] = {
      {"bits=5;bits=7", 5, false, ""},
      {"bits;bits=7;mod=1", 0, true, ""},
      {"mod;mod=1;color=#0F0", 0, false, "#0F0"},
      {"bitsx=9;xbits=8;color=#0F0;color=#F00", 0, false, "#0F0"},
      {";;bits=3;;mod=1;", 3, true, ""},
      {"color=a=b;bits=2", 2, false, "a=b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tags);
    ChatMessage message;
    ASSERT_TRUE(Read(std::string("@") + c.tags + " :bob!bob@host PRIVMSG #ann :hey", message));
    EXPECT_EQ(message.Bits, c.bits);
    EXPECT_EQ(message.IsModerator, c.moderator);
    EXPECT_EQ(message.NameColor, c.color);
  }
}

TEST(ChatMessageTest, JoinsAndWhispersHaveTheirKinds) {
  ChatMessage message;
  ASSERT_TRUE(Read(":cy!cy@host JOIN #ann", message));
  EXPECT_EQ(message.Kind, ChatMessageKind::ViewerJoined);
  EXPECT_EQ(message.SenderName, "Cy");
  EXPECT_EQ(message.ChannelName, "ann");
  ASSERT_TRUE(Read(":cy!cy@host WHISPER ann :psst", message));
  EXPECT_EQ(message.Kind, ChatMessageKind::Whisper);
  EXPECT_EQ(message.PlainText, "psst");
}

TEST(ChatMessageTest, ServerLineCodes) {
  struct Case {
    const char* line;
    int code;
  };
  const Case cases[] = {
      {":tmi 001 ann :Welcome, GLHF!", Authenticated},
      {":tmi 001 ANN :Welcome", Authenticated},
      {":tmi 001 bob :Welcome", LoginMismatch},
      {":tmi 433 * ann :Nickname already in use", LoginMismatch},
      {":tmi NOTICE * :Login authentication failed", InvalidToken},
      {":tmi 464 ann :Password incorrect", InvalidToken},
      {"ERROR :Access denied: Bad password?", InvalidToken},
      {":tmi NOTICE * :Improperly formatted auth", BadlyFormattedCredentials},
      {":tmi 432 * 1x :Erroneous nickname", BadlyFormattedCredentials},
      {":tmi NOTICE * :Something else went wrong", ConnectionError},
      {"ERROR :Closing link", ConnectionError},
      {":tmi NOTICE #ann :You are sending messages too quickly.", Ignored},
      {":tmi 376 ann :End of MOTD", Ignored},
      {":tmi CAP * NAK :twitch.tv/tags", Ignored},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    IrcLine parsed;
    ASSERT_TRUE(ParseIrcLine(c.line, parsed));
    EXPECT_EQ(ClassifyServerLine(parsed, "ann"), c.code);
  }
}

TEST(ChatMessageTest, OutgoingTextAndCredentials) {
  EXPECT_EQ(ChatClient::OutgoingText("a\rb\nc" + std::string(1, '\0') + "d"), "a b c d");
  EXPECT_EQ(ChatClient::OutgoingText(std::string(600, 'w')), std::string(500, 'w'));
  // Characters, not bytes: 500 two-byte letters stay whole.
  const std::string e = "\xc3\xa9";
  std::string long_e;
  for (int i = 0; i < 501; ++i) long_e += e;
  EXPECT_EQ(ChatClient::OutgoingText(long_e).size(), 1000u);
  EXPECT_EQ(ChatClient::OutgoingText("/ban streamer"), "");
  EXPECT_EQ(ChatClient::OutgoingText(".timeout bob"), "");
  EXPECT_EQ(ChatClient::OutgoingText("Ann - 5 coins"), "Ann - 5 coins");

  for (const char* good : {"ann", "a_1", "abcdefghijklmnopqrstuvwxy"}) EXPECT_TRUE(ChatClient::IsValidLogin(good));
  for (const char* bad : {"", "Ann", "a b", "ann\r\nJOIN #x", "abcdefghijklmnopqrstuvwxyz", "\xc3\xa9"}) {
    EXPECT_FALSE(ChatClient::IsValidLogin(bad)) << bad;
  }
  EXPECT_TRUE(ChatClient::IsValidToken("oauth:abc123"));
  for (const char* bad : {"", "oauth:a b", "oauth:\xc3\xa9", "x\r\nQUIT"}) EXPECT_FALSE(ChatClient::IsValidToken(bad));
}
