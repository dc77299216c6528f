#pragma once
// Viewers' cheers with bits in a streamer game. What is here so far: being
// started by the streamer game's start, once; turning bits into cheer bots
// and their awards comes with the cheering code.

#include "core/Singleton.h"

class TwitchCheeringManager : public Singleton<TwitchCheeringManager> {
 public:
  void Initialize() { _hasAddedChatListener = true; }
  bool IsListening() const { return _hasAddedChatListener; }

 private:
  bool _hasAddedChatListener = false;
};
