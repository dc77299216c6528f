#pragma once
// Hides its object while the desktop store is not initialised (the whole run
// in this edition) and shows it again if the store reports itself initialised.

#include "engine/core/Behaviour.h"

class HideIfSteamNotInitialized : public engine::Behaviour {
 public:
  void OnSteamInitializeUpdate();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool _hasAddedEventListeners = false;
};
