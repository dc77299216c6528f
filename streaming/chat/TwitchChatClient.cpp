/*
 * Gives the chat client its configured server in Awake, after the singleton's own Awake.
 */
#include "streaming/chat/TwitchChatClient.h"

#include "streaming/chat/StreamingSettings.h"

void TwitchChatClient::Awake() {
  Singleton<TwitchChatClient>::Awake();
  const StreamingSettings& settings = StreamingSettings::Get();
  _chat.SetServer(settings.ChatHost, static_cast<std::uint16_t>(settings.ChatPort));
}
