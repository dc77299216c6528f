#pragma once
// A marker on scene objects a match server has no use for (dressing, effects
// no one there sees): a dedicated match server hides them, and with
// UnassignMaterial also takes their renderers' materials away. A client or a
// single-player game never acts on it.

#include "engine/core/Behaviour.h"

class HideFromMultiplayerServer : public engine::Behaviour {
 public:
  bool UnassignMaterial = false;

  // Every marked object of the scene hidden (the server's start calls it).
  static int HideAllInScene();

 protected:
  void Awake() override;
};
