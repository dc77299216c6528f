#pragma once
// Viewers' bets. What is here so far: whether its chat commands are heard.

#include "core/Singleton.h"

class TwitchBettingManager : public Singleton<TwitchBettingManager> {
 public:
  bool IsListening() const { return _hasAddedChatListener; }

 private:
  bool _hasAddedChatListener = false;
};
