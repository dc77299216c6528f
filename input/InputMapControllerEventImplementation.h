#pragma once
// Ties the input-mapping package's controller events to the main player.
// What is here so far: the refresh request, remembered until the package
// comes with the input code.

#include "engine/core/Behaviour.h"

class InputMapControllerEventImplementation : public engine::Behaviour {
 public:
  // Takes the package's first player as the main player once it is ready.
  void SetAndRefreshMainPlayer() { _refreshRequested = true; }
  bool IsRefreshRequested() const { return _refreshRequested; }

 private:
  bool _refreshRequested = false;
};
