#pragma once
// A gameplay scene's streaming managers with a scripted chat server on a
// loopback port: the test logs the streamer in, says what viewers type and
// reads what the game posted to the channel.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GlobalEventManager.h"
#include "core/persistence/DataRepository.h"
#include "core/persistence/StreamingSavePlaces.h"
#include "engine/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "services/chat/ChatTestServers.h"
#include "streaming/TwitchManager.h"
#include "streaming/chat/TwitchChatClient.h"
#include "streaming/chat/TwitchChatThrottlingManager.h"
#include "streaming/chat/TwitchCommandDocsManager.h"
#include "streaming/extension/FirebaseManager.h"
#include "streaming/extension/TwitchExtensionManager.h"

class StreamingFixture : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    events = engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    repository = engine::GameObject::Create("Repository")->AddComponent<DataRepository>();
    engine::GameObject* root = engine::GameObject::Create("Streaming");
    chat = root->AddComponent<TwitchChatClient>();
    chat->Chat().SetServer("127.0.0.1", server.port);
    extension = root->AddComponent<TwitchExtensionManager>();
    root->AddComponent<FirebaseManager>();
    throttling = root->AddComponent<TwitchChatThrottlingManager>();
    docs = root->AddComponent<TwitchCommandDocsManager>();
    twitch = root->AddComponent<TwitchManager>();
    events->AddEventListener<TwitchLoginFailureReason>(
        "TwitchLoginFailed", [this](TwitchLoginFailureReason reason) { failures.push_back(reason.ShortExplanation); });
    events->AddEventListener("TwitchLoginSuccess", [this] { ++successes; });
  }

  void Initialize() {
    engine::LogCapture quiet(true);
    twitch->Initialize();
  }

  // Steps frames and pumps the server until `done` holds (bounded).
  bool Run(const std::function<bool()>& done) {
    return chat_testing::RunUntil(done, [this] {
      step(1);
      server.Pump();
    });
  }

  // Initialises the managers and logs "ann" in through the scripted server.
  void LogInAsAnn() {
    Initialize();
    twitch->LogIn("Ann", "oauth:abc");
    ASSERT_TRUE(Run([this] { return server.client.Saw("JOIN #ann"); }));
    server.client.Send(":tmi 001 ann :Welcome\r\n:ann!ann@tmi JOIN #ann\r\n");
    ASSERT_TRUE(Run([this] { return twitch->IsConnected() && chat->Chat().HasJoined("ann"); }));
    server.client.lines.clear();
  }

  // A viewer's line in the channel; `tags` without the '@'.
  void Say(const std::string& viewer, const std::string& text, const std::string& tags = "") {
    server.client.Send((tags.empty() ? "" : "@" + tags + " ") + ":" + viewer + "!" + viewer +
                       "@tmi PRIVMSG #ann :" + text + "\r\n");
  }

  // What the game posted to the channel, in order.
  std::vector<std::string> Posted() const {
    std::vector<std::string> out;
    const std::string prefix = "PRIVMSG #ann :";
    for (const std::string& line : server.client.lines) {
      if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
    }
    return out;
  }
  // Runs until `count` lines were posted (or the time is up) and returns them.
  std::vector<std::string> AwaitPosted(std::size_t count) {
    Run([&] { return Posted().size() >= count; });
    return Posted();
  }

  chat_testing::ScriptedServer server;
  GlobalEventManager* events = nullptr;
  DataRepository* repository = nullptr;
  TwitchChatClient* chat = nullptr;
  TwitchExtensionManager* extension = nullptr;
  TwitchChatThrottlingManager* throttling = nullptr;
  TwitchCommandDocsManager* docs = nullptr;
  TwitchManager* twitch = nullptr;
  std::vector<std::string> failures;
  int successes = 0;
};
