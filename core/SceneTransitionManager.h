#pragma once
// The gameplay scene's way back to the main menu and the flag that other
// subsystems poll to stay idle while the game is being left.
//
// What is here: the exit request's flags, the "ExitingToMainMenu" event and
// the record of the last request that error reports carry. Shutting the
// network down and reloading the scene come with the scene-flow code.

#include "core/NetGlobalEventListenerSingleton.h"

class SceneTransitionManager : public NetGlobalEventListenerSingleton<SceneTransitionManager> {
 public:
  // Real seconds since start-up of the last exit request; -1 before any.
  static inline float LastDisconnectTime = -1.0f;
  // Whether a network session was running at the last exit request.
  static inline bool LastDisconnectHadNetworkRunning = false;

  // True from the first exit request until the scene is reloaded.
  bool IsDisconnecting() const {
    return _isDisconnecting || isNetworkDisconnectInProgress || _isExitingToMainMenu;
  }

  // Starts the exit to the main menu; a second request while one runs is ignored.
  void DisconnectAndExitToMainMenu();

 private:
  bool _isDisconnecting = false;
  bool _isExitingToMainMenu = false;
  bool isNetworkDisconnectInProgress = false;
};
