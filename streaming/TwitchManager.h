#pragma once
// The streaming-audience mode's connection to the streamer's channel. What is
// here so far: its presence in the scene and logging out; the chat and the
// extension come with the streaming code.

#include "core/Singleton.h"

class TwitchManager : public Singleton<TwitchManager> {
 public:
  bool IsConnected() const { return _connected; }
  // When connected: disconnects the chat and the streams and resets the channel's data.
  void LogOut() { _connected = false; }

 private:
  bool _connected = false;
};
