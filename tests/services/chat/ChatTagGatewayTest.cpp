#include "services/chat/ChatTagGateway.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChatTestServers.h"
#include "services/chat/ChatClient.h"

using namespace services::chat;
using namespace chat_testing;

namespace {

// A plain IRC user that joins #ann through the gateway.
struct Viewer {
  Viewer(std::uint16_t port, const std::string& nick) : socket(ConnectTo(port)) {
    socket.Send("PASS letmein\r\nNICK " + nick + "\r\nUSER " + nick + " 0 * :" + nick + "\r\nJOIN #ann\r\n");
  }
  bool Joined() {
    socket.Pump();
    return socket.Saw(" 366 ");
  }
  LineSocket socket;
};

}  // namespace

// The game's chat client asks for tags; ngircd carries none, the gateway puts a
// cheer's bits back on the relayed line, and only on the message that had them.
TEST(ChatTagGatewayTest, CarriesACheersBitsThroughAChatServerWithoutTags) {
  Ngircd server("letmein");
  ASSERT_TRUE(server.ready);
  ChatTagGateway gateway;
  ASSERT_TRUE(gateway.Start(server.port));

  ChatClient chat;
  chat.SetServer("127.0.0.1", gateway.Port());
  chat.SetCredentials("ann", "letmein");
  std::vector<std::string> heard;
  chat.AddChatMessageListener([&](const ChatMessage& message) {
    heard.push_back(message.SenderName + " " + std::to_string(message.Bits) + " " + message.PlainText);
  });
  chat.JoinChannel("ann");
  ASSERT_TRUE(RunUntil([&] { return chat.HasJoined("ann"); }, [&] { chat.Update(); }));

  Viewer bob(gateway.Port(), "bob");
  Viewer cy(gateway.Port(), "cy");
  ASSERT_TRUE(RunUntil([&] { return bob.Joined() && cy.Joined(); }, [] {}));
  bob.socket.Send("PRIVMSG #ann :cheer100\r\n");  // the same words, no cheer
  bob.socket.Send("@bits=150;mod=1;color=#FF0000 PRIVMSG #ann :cheer100\r\n");
  bob.socket.Send("PRIVMSG #ann :cheer100\r\n");
  bob.socket.Send("@bits=lots PRIVMSG #ann :pay me\r\n");
  bob.socket.Send("@bits=-5 PRIVMSG #ann :pay me more\r\n");
  ASSERT_TRUE(RunUntil([&] { return heard.size() >= 5; }, [&] { chat.Update(); }));
  EXPECT_EQ(heard, (std::vector<std::string>{"Bob 0 cheer100", "Bob 150 cheer100", "Bob 0 cheer100", "Bob 0 pay me",
                                             "Bob 0 pay me more"}));

  // A client that asked for no tags gets the chat server's lines as they are.
  ASSERT_TRUE(RunUntil([&] { return cy.socket.Saw("pay me more"); }, [&] { cy.socket.Pump(); }));
  for (const std::string& line : cy.socket.lines) EXPECT_NE(line.front(), '@') << line;
}

TEST(ChatTagGatewayTest, AnswersTheCapabilitiesItselfAndClosesOnAnEndlessLine) {
  Ngircd server("letmein");
  ASSERT_TRUE(server.ready);
  ChatTagGateway gateway;
  ASSERT_TRUE(gateway.Start(server.port));
  LineSocket client(ConnectTo(gateway.Port()));
  client.Send("CAP LS 302\r\nCAP REQ :twitch.tv/tags\r\nCAP REQ :twitch.tv/tags sasl\r\nCAP END\r\n");
  ASSERT_TRUE(RunUntil([&] { return client.lines.size() >= 3; }, [&] { client.Pump(); }));
  EXPECT_EQ(client.lines[0], ":tags.gateway CAP * LS :twitch.tv/tags twitch.tv/membership twitch.tv/commands");
  EXPECT_EQ(client.lines[1], ":tags.gateway CAP * ACK :twitch.tv/tags");
  EXPECT_EQ(client.lines[2], ":tags.gateway CAP * NAK :twitch.tv/tags sasl");

  // A line that never ends ends the session rather than growing without bound.
  const int endless = ConnectTo(gateway.Port());
  ASSERT_GE(endless, 0);
  const std::string flood(ChatTagGateway::MaxLineBytes + 100, 'x');
  ASSERT_EQ(::send(endless, flood.data(), flood.size(), MSG_NOSIGNAL), static_cast<ssize_t>(flood.size()));
  pollfd ready{endless, POLLIN, 0};
  ASSERT_EQ(::poll(&ready, 1, 5000), 1);
  char byte = 0;
  EXPECT_EQ(::recv(endless, &byte, 1, 0), 0);
  ::close(endless);
}
