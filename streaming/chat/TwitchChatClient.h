#pragma once
// The chat link as a scene object: it owns the channel chat's client, points it
// at the configured server and runs it once a frame, so that every chat
// listener of the streamer mode hears its messages on the main thread.

#include "core/Singleton.h"
#include "services/chat/ChatClient.h"

using services::chat::ChatEmote;
using services::chat::ChatMessage;
using services::chat::ChatServerMessage;

class TwitchChatClient : public Singleton<TwitchChatClient> {
 public:
  services::chat::ChatClient& Chat() { return _chat; }

  void Awake() override;
  void Update() override { _chat.Update(); }
  void OnDestroy() override { _chat.Disconnect(); }

 private:
  services::chat::ChatClient _chat;
};
