#pragma once
// Starts the local server every single-player game runs on (story, endless,
// challenges, playtests, the editor's test runs) and calls back once the
// network reports it has started (NetworkStartDone). One start at a time: a
// second request while one is pending is ignored and its action never
// called; the pending action is called once and cleared. Our network
// reports its start inside the start call; the action then runs on the next
// frame, never inside the caller's start sequence.
//
// The starter listens to the session it starts, so it works with or without
// a scene. It also gives online play the process's network session (making
// the network module when the frame loop has none).

#include "engine/core/Delegate.h"
#include "engine/net/NetListener.h"

namespace engine::net {
class NetSession;
}

class SingleplayerServerStarter {
 public:
  static void StartServerThenCall(engine::Delegate<void()> callback);
  // A start is pending.
  static bool IsStartingGame() { return _pending; }
  // Ends the local server (tests and the end of a headless run).
  static void ShutDown();
  // The process's network session, the network module made when none runs.
  static engine::net::NetSession* GetOrCreateSession();
  // From the network: it has started; the pending action runs once.
  static void NetworkStartDone();

 private:
  static inline bool _pending = false;
  static inline engine::Delegate<void()> _startedCallback;
  static inline bool _startingNow = false;
  static inline bool _startReported = false;
};
