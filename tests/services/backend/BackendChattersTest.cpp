// The chatter list: "/group/user/<channel>/chatters" answers who is in the
// channel of the chat server the backend is given, by its roles.
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>

#include "services/backend/BackendServer.h"
#include "services/chat/ChatTestServers.h"

using chat_testing::LineSocket;
using chat_testing::Ngircd;
using nlohmann::json;

namespace {

struct Member {
  Member(std::uint16_t port, const std::string& nick) : socket(chat_testing::ConnectTo(port)) {
    socket.Send("PASS letmein\r\nNICK " + nick + "\r\nUSER " + nick + " 0 * :" + nick + "\r\nJOIN #ann\r\n");
    chat_testing::RunUntil([&] { return socket.Saw("366 " + nick + " #ann"); }, [&] { socket.Pump(); });
  }
  LineSocket socket;
};

std::unique_ptr<services::backend::BackendServer> Backend(std::uint16_t chatPort) {
  services::backend::BackendOptions options;
  if (chatPort != 0) options.ChatServer = {"127.0.0.1", chatPort, "letmein"};
  auto server = std::make_unique<services::backend::BackendServer>(options);
  std::string error;
  EXPECT_TRUE(server->Start(error)) << error;
  return server;
}

httplib::Result Get(const services::backend::BackendServer& server, const std::string& path) {
  httplib::Client client("127.0.0.1", server.port());
  client.set_read_timeout(5, 0);
  return client.Get(path.c_str());
}

}  // namespace

TEST(BackendChattersTest, TheChannelsMembersByRole) {
  Ngircd chat("letmein");
  ASSERT_TRUE(chat.ready);
  Member ann(chat.port, "ann");  // first in: the channel's operator
  Member bob(chat.port, "Bob");
  Member cy(chat.port, "cy");
  auto server = Backend(chat.port);
  const httplib::Result answer = Get(*server, "/group/user/ann/chatters");
  ASSERT_TRUE(answer);
  ASSERT_EQ(answer->status, 200);
  const json body = json::parse(answer->body);
  EXPECT_EQ(body["chatter_count"], 3);
  EXPECT_EQ(body["chatters"]["broadcaster"], json::array({"ann"}));
  EXPECT_EQ(body["chatters"]["viewers"].size(), 2u);
  EXPECT_EQ(body["chatters"]["moderators"], json::array());
  // An empty channel has no chatters.
  const json empty = json::parse(Get(*server, "/group/user/nobody/chatters")->body);
  EXPECT_EQ(empty["chatter_count"], 0);
}

TEST(BackendChattersTest, BadChannelsAndAMissingChatServerAreRefused) {
  auto unconfigured = Backend(0);
  EXPECT_EQ(Get(*unconfigured, "/group/user/ann/chatters")->status, 503);
  // Channel names are logins: lower case, digits and '_' only, 25 at most.
  for (const char* path : {"/group/user/Ann/chatters", "/group/user/a%20b/chatters", "/group/user/../chatters",
                           "/group/user/abcdefghijklmnopqrstuvwxyz/chatters"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(Get(*unconfigured, path)->status, 404);
  }
  // A chat server that is gone is a 503.
  auto gone = Backend(chat_testing::FreePort());
  EXPECT_EQ(Get(*gone, "/group/user/ann/chatters")->status, 503);
}
