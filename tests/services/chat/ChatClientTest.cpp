#include "services/chat/ChatClient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChatTestServers.h"

using namespace services::chat;
using namespace chat_testing;
using namespace std::chrono_literals;

namespace {

// A client with everything it hands on recorded.
struct RecordingClient {
  RecordingClient(std::uint16_t port, const std::string& login, const std::string& token) {
    chat.SetServer("127.0.0.1", port);
    chat.SetCredentials(login, token);
    chat.AddStatusListener([this](const ChatServerMessage& status) {
      if (status.Kind != Ignored) codes.push_back(status.Kind);
    });
    chat.AddChatMessageListener(
        [this](const ChatMessage& message) { messages.push_back(message.SenderName + ": " + message.PlainText); });
  }
  int CountOf(int code) const { return static_cast<int>(std::count(codes.begin(), codes.end(), code)); }

  ChatClient chat;
  std::vector<int> codes;
  std::vector<std::string> messages;
};

// A plain IRC user on ngircd.
struct Peer {
  Peer(std::uint16_t port, const std::string& nick, const std::string& password) : socket(ConnectTo(port)) {
    socket.Send("PASS " + password + "\r\nNICK " + nick + "\r\nUSER " + nick + " 0 * :" + nick + "\r\n");
  }
  LineSocket socket;
};

}  // namespace

TEST(ChatClientTest, LogsInJoinsAndTalksThroughAnIrcServer) {
  Ngircd server("letmein");
  ASSERT_TRUE(server.ready);
  RecordingClient client(server.port, "ann", "letmein");
  client.chat.JoinChannel("ann");
  const auto step = [&] { client.chat.Update(); };
  ASSERT_TRUE(RunUntil([&] { return client.chat.HasJoined("ann"); }, step));
  EXPECT_EQ(client.codes, std::vector<int>{Authenticated});

  Peer bob(server.port, "bob", "letmein");
  bob.socket.Send("JOIN #ann\r\n");
  ASSERT_TRUE(RunUntil([&] { return bob.socket.Saw("366 bob #ann"); }, [&] { bob.socket.Pump(); }));
  bob.socket.Send("PRIVMSG #ann :!coins please\r\n");
  ASSERT_TRUE(RunUntil([&] { return !client.messages.empty(); }, step));
  EXPECT_EQ(client.messages[0], "Bob: !coins please");

  EXPECT_TRUE(client.chat.SendMessage("ann", "Bob - You have 100 Zarnik Coins!"));
  EXPECT_FALSE(client.chat.SendMessage("ann", "/ban bob"));
  EXPECT_FALSE(client.chat.SendMessage("elsewhere", "hello"));
  ASSERT_TRUE(RunUntil([&] { return bob.socket.Saw("PRIVMSG #ann :Bob - You have 100 Zarnik Coins!"); },
                       [&] { step(), bob.socket.Pump(); }));
  EXPECT_FALSE(bob.socket.Saw("/ban"));

  client.chat.Disconnect();
  EXPECT_FALSE(client.chat.IsOpen());
  EXPECT_FALSE(client.chat.HasJoined("ann"));
}

TEST(ChatClientTest, AWrongPasswordFailsOnceThenTheRightOneConnects) {
  Ngircd server("letmein");
  ASSERT_TRUE(server.ready);
  RecordingClient client(server.port, "ann", "oauth:wrong");
  client.chat.JoinChannel("ann");
  const auto step = [&] { client.chat.Update(); };
  ASSERT_TRUE(RunUntil([&] { return !client.codes.empty(); }, step));
  RunUntil([] { return false; }, step, 300ms);  // nothing else follows the refusal
  EXPECT_EQ(client.codes, std::vector<int>{InvalidToken});
  EXPECT_FALSE(client.chat.IsOpen());

  client.codes.clear();
  client.chat.SetCredentials("ann", "letmein");
  client.chat.JoinChannel("ann");
  ASSERT_TRUE(RunUntil([&] { return client.chat.HasJoined("ann"); }, step));
  EXPECT_EQ(client.codes, std::vector<int>{Authenticated});
}

TEST(ChatClientTest, ANickInUseIsAMismatch) {
  Ngircd server("letmein");
  ASSERT_TRUE(server.ready);
  Peer first(server.port, "ann", "letmein");
  ASSERT_TRUE(RunUntil([&] { return first.socket.Saw(" 001 ann "); }, [&] { first.socket.Pump(); }));
  RecordingClient client(server.port, "ann", "letmein");
  client.chat.JoinChannel("ann");
  ASSERT_TRUE(RunUntil([&] { return !client.codes.empty(); }, [&] { client.chat.Update(); }));
  EXPECT_EQ(client.codes[0], LoginMismatch);
}

TEST(ChatClientTest, AClosedPortIsAConnectionErrorAtOnce) {
  RecordingClient client(FreePort(), "ann", "letmein");
  client.chat.JoinChannel("ann");
  ASSERT_TRUE(RunUntil([&] { return !client.codes.empty(); }, [&] { client.chat.Update(); }, 1000ms));
  EXPECT_EQ(client.codes, std::vector<int>{ConnectionError});
  EXPECT_FALSE(client.chat.IsOpen());
}

TEST(ChatClientTest, CredentialsThatCannotStandInALineAreNeverSent) {
  ScriptedServer server;
  for (const auto& [login, token] : std::vector<std::pair<std::string, std::string>>{
           {"ann\r\nQUIT", "oauth:x"}, {"ann", "oauth:x\r\nQUIT"}, {"ann", "oauth:a b"}}) {
    RecordingClient client(server.port, login, token);
    client.chat.JoinChannel("ann");
    ASSERT_TRUE(RunUntil([&] { return !client.codes.empty(); }, [&] { client.chat.Update(), server.Pump(); }));
    EXPECT_EQ(client.codes, std::vector<int>{BadlyFormattedCredentials});
  }
  EXPECT_EQ(server.accepted, 0);
}

namespace {

// A client logged in to the scripted server, which has welcomed it and echoed its join.
struct ScriptedSession {
  ScriptedSession() : client(server.port, "ann", "oauth:abc") {
    client.chat.SetReconnectDelay(10ms);
    client.chat.JoinChannel("ann");
    Welcome();
  }
  void Welcome() {
    EXPECT_TRUE(RunUntil([&] { return server.client.Saw("JOIN #ann"); }, [&] { Step(); }));
    server.client.lines.clear();
    server.client.Send(":tmi 001 ann :Welcome\r\n:ann!ann@tmi JOIN #ann\r\n");
    EXPECT_TRUE(RunUntil([&] { return client.chat.HasJoined("ann"); }, [&] { Step(); }));
  }
  void Step() {
    client.chat.Update();
    server.Pump();
  }
  ScriptedServer server;
  RecordingClient client;
};

}  // namespace

TEST(ChatClientTest, TheHandshakeAsksForTagsAndSendsTheTokenOnce) {
  ScriptedServer server;
  RecordingClient client(server.port, "ann", "oauth:abc");
  client.chat.JoinChannel("ann");
  ASSERT_TRUE(RunUntil([&] { return server.client.Saw("JOIN #ann"); }, [&] { client.chat.Update(), server.Pump(); }));
  const std::vector<std::string> expected = {"CAP REQ :twitch.tv/tags twitch.tv/membership",
                                             "PASS oauth:abc",
                                             "NICK ann",
                                             "USER ann 0 * :ann",
                                             "CAP END",
                                             "JOIN #ann"};
  EXPECT_EQ(server.client.lines, expected);
}

TEST(ChatClientTest, HostileLinesAreSkippedAndTheNextMessageArrives) {
  ScriptedSession session;
  session.server.client.Send(":bob!bob@h PRIVMSG #ann :" + std::string(20000, 'x') + "\r\n");
  session.server.client.Send(":bob!bob@h PRIVMSG #ann :bad \xff\r\nnot irc at all\r\n\r\n");
  session.server.client.Send(":bob!bob@h PRIVMSG #ann :!coins\r\n");
  ASSERT_TRUE(RunUntil([&] { return !session.client.messages.empty(); }, [&] { session.Step(); }));
  EXPECT_EQ(session.client.messages, std::vector<std::string>{"Bob: !coins"});

  // An echoed long word leaves as one line cut to the chat's limit.
  ASSERT_TRUE(session.client.chat.SendMessage("ann", std::string(600, 'w')));
  ASSERT_TRUE(RunUntil([&] { return !session.server.client.lines.empty(); }, [&] { session.Step(); }));
  EXPECT_EQ(session.server.client.lines, std::vector<std::string>{"PRIVMSG #ann :" + std::string(500, 'w')});
}

TEST(ChatClientTest, AFloodIsHandedOnAtMostAFrameFullAtATime) {
  ScriptedSession session;
  std::string flood;
  for (int i = 0; i < 600; ++i) flood += ":bob!bob@h PRIVMSG #ann :" + std::to_string(i) + "\r\n";
  session.server.client.Send(flood);
  std::size_t before = 0;
  std::size_t largestFrame = 0;
  ASSERT_TRUE(RunUntil([&] { return session.client.messages.size() == 600; },
                       [&] {
                         session.Step();
                         largestFrame = std::max(largestFrame, session.client.messages.size() - before);
                         before = session.client.messages.size();
                       }));
  EXPECT_LE(largestFrame, static_cast<std::size_t>(ChatClient::MaxLinesPerFrame));
  EXPECT_EQ(session.client.messages.back(), "Bob: 599");
}

TEST(ChatClientTest, ALostLinkIsRetriedAndRejoinedThenGivenUp) {
  ScriptedSession session;
  session.server.client.Close();
  // The link comes back by itself and joins the channel again.
  ASSERT_TRUE(RunUntil([&] { return session.server.accepted == 2 && session.server.client.Saw("JOIN #ann"); },
                       [&] { session.Step(); }));
  EXPECT_TRUE(session.server.client.Saw("PASS oauth:abc"));
  session.Welcome();
  EXPECT_EQ(session.client.codes, (std::vector<int>{Authenticated, Authenticated}));

  session.server.client.Close();
  session.server.StopListening();
  ASSERT_TRUE(RunUntil([&] { return session.client.codes.size() == 3; }, [&] { session.client.chat.Update(); }));
  EXPECT_EQ(session.client.codes.back(), ConnectionError);
  EXPECT_FALSE(session.client.chat.IsOpen());
}

TEST(ChatClientTest, ADroppedLinkBeforeTheWelcomeFailsAtOnce) {
  ScriptedServer server;
  RecordingClient client(server.port, "ann", "oauth:abc");
  client.chat.SetReconnectDelay(10ms);
  client.chat.JoinChannel("ann");
  ASSERT_TRUE(RunUntil([&] { return server.client.Saw("JOIN #ann"); }, [&] { client.chat.Update(), server.Pump(); }));
  server.client.Close();
  ASSERT_TRUE(RunUntil([&] { return !client.codes.empty(); }, [&] { client.chat.Update(), server.Pump(); }));
  EXPECT_EQ(client.codes, std::vector<int>{ConnectionError});
  EXPECT_EQ(server.accepted, 1);
}

TEST(ChatClientTest, AMadeUpMessageReachesEveryListenerInOrder) {
  ChatClient chat;
  std::vector<int> order;
  chat.AddChatMessageListener([&](const ChatMessage&) { order.push_back(1); });
  const int second = chat.AddChatMessageListener([&](const ChatMessage&) { order.push_back(2); });
  chat.AddChatMessageListener([&](const ChatMessage&) { order.push_back(3); });
  ChatMessage message;
  message.PlainText = "!coins";
  chat.DeliverMessage(message);
  chat.RemoveChatMessageListener(second);
  chat.DeliverMessage(message);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 1, 3}));
}
