#pragma once
// Teaches viewers the chat commands from the chat itself ("!commands",
// "!admincommands", "!enemies"), and tells those who use a game command before
// the streamer game has started to wait for it. It listens as soon as the
// streamer mode starts up; the managers of the commands listen from the game's start.

#include <string>

#include "core/Singleton.h"
#include "streaming/chat/TwitchChatClient.h"

class TwitchCommandDocsManager : public Singleton<TwitchCommandDocsManager> {
 public:
  void Initialize();
  void SendEnemyCostList();
  static std::string GetCommandsString();
  static std::string GetAdminCommandsString();

 private:
  void onTwitchChatMessage(const ChatMessage& message);

  bool _hasAddedChatListener = false;
};
