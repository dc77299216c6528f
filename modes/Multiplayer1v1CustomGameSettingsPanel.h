#pragma once
// The duel's custom-game settings panel, hosted by the invite-code panel.
// What is here so far: preparing it (counted); its settings and start button
// come with the duel mode's code.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class Multiplayer1v1CustomGameSettingsPanel : public engine::Behaviour {
 public:
  void Initialize() { ++_timesInitialized; }
  int TimesInitialized() const { return _timesInitialized; }

 private:
  int _timesInitialized = 0;
};
