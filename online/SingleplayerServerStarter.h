#pragma once
// Starts the local server every single-player game runs on and calls back
// once it runs. One request at a time: a second request while one is
// pending is ignored. The callback comes on the frame after the start, on
// the main thread.
#include "engine/core/Delegate.h"

class SingleplayerServerStarter {
 public:
  static void StartServerThenCall(engine::Delegate<void()> callback);
  static bool IsStartPending() { return _pending; }
  // Ends the local server (tests and the end of a headless run).
  static void ShutDown();

 private:
  static inline bool _pending = false;
};
