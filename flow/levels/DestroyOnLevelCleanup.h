#pragma once
// Put on an object that does not hang under a level root but must still go
// with the level (a robot's loose part thrown outside it, say): on the
// server it destroys its object when the level is cleaned up.

#include "engine/core/Behaviour.h"

class DestroyOnLevelCleanup : public engine::Behaviour {
 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void onLevelCleanupStarted();

  bool _hasAddedEventListeners = false;
};
