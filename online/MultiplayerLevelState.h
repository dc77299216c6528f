#pragma once
// The entity behaviour of a match's replicated level (LevelState): the level
// every peer must load. The server makes one per match; when it attaches on a
// peer it hands itself to the match manager, which loads the level it names
// now and whenever the name changes.

#include "engine/core/Delegate.h"
#include "net/schema/events/EntityEventListener.h"
#include "net/schema/states/LevelState.h"

class MultiplayerLevelState : public EntityEventListener<ILevelState> {
 public:
  // Registers the network template's object (this behaviour on an empty
  // object), so every peer can build the server's level state; once.
  static void RegisterNetworkTemplate();

  void Attached() override;
  // The match forgets a detached level state.
  void Detached() override;
  bool IsDetached() const { return _isDetached; }

  // Calls `callback` whenever the level's id changes.
  void AddLevelIDCallback(const engine::Delegate<void()>& callback);

 private:
  bool _isDetached = false;
};
