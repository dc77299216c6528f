#pragma once
// The gameplay scene's way back to the main menu and the flag that other
// subsystems poll to stay idle while the game is being left. Leaving shuts
// the network session down (behind a cover screen) and loads the gameplay
// scene again, so every manager of that scene starts afresh.

#include <mutex>

#include "core/NetGlobalEventListenerSingleton.h"
#include "engine/core/Template.h"

class SceneTransitionManager : public NetGlobalEventListenerSingleton<SceneTransitionManager> {
 public:
  static constexpr const char* GameplaySceneName = "Gameplay";

  // Real seconds since start-up of the last exit request; -1 before any.
  static inline float LastDisconnectTime = -1.0f;
  // Whether a network session was running at the last exit request.
  static inline bool LastDisconnectHadNetworkRunning = false;
  // Guards isNetworkDisconnectInProgress across every instance.
  static inline std::mutex mutex;

  // The full-screen cover shown while the network shuts down.
  const engine::Template* SceneTransitionCoverScreen = nullptr;

  // True from the first exit request until the scene is reloaded.
  bool IsDisconnecting() const { return _isDisconnecting || isNetworkDisconnectInProgress || _isExitingToMainMenu; }

  // Starts the exit to the main menu; a second request while one runs is ignored.
  void DisconnectAndExitToMainMenu();
  // The cover screen, last child of the UI root (or a root object without one).
  engine::GameObject* InstantiateSceneTransitionOverlay();

  // Any shutdown of the session begins / ends.
  void NetworkShutdownBegin();
  void onShutDownComplete();
  void OnNetworkShutdownBegin() override { NetworkShutdownBegin(); }
  void OnNetworkShutdownEnd() override { onShutDownComplete(); }

 private:
  bool _isDisconnecting = false;
  bool _isExitingToMainMenu = false;
  bool isNetworkDisconnectInProgress = false;
};
