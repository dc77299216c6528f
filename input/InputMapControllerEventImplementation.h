#pragma once
// Watches gamepads being connected and disconnected: a newly connected pad
// is given to the local player ("Player0"); losing the last pad opens the
// pause menu and tells the player, and a pad coming back after that says so.
// The data repository adds it to its own object and starts it.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/input/mapping/InputMapping.h"

class InputMapControllerEventImplementation : public engine::Behaviour {
 public:
  static constexpr bool SHOW_DEBUGS = true;

  // Takes the main player once the input-mapping layer is ready (waits for it otherwise).
  void SetAndRefreshMainPlayer();
  void OnControllerConnected(const engine::mapping::ControllerStatusChangedEventArgs& args);
  void OnControllerDisconnected(const engine::mapping::ControllerStatusChangedEventArgs& args);
  void OnControllerPreDisconnect(const engine::mapping::ControllerStatusChangedEventArgs& args);

  engine::mapping::Player* MainPlayer() const { return _mainPlayer; }
  int PreviousControllerCount() const { return _previousControllerCount; }
  bool IsDisconnectedMessageShown() const { return _desconnectedMessageShown; }

 protected:
  void OnDestroy() override;

 private:
  void CheckAndSetPlayerController();
  void unsubscribe();

  engine::mapping::Player* _mainPlayer = nullptr;
  int _previousControllerCount = -1;
  bool _desconnectedMessageShown = false;
  bool _callbacksInitialized = false;
  bool _waitingForReady = false;
};
