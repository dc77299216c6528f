#pragma once
// The base of objects that exist in large numbers and need only a slow, cheap
// periodic step (body parts, voxel chunks and frames, patrol way points):
// BehaviourUpdateManager steps them together about every sixth frame instead
// of the engine's per-frame call. Derived classes with their own enable or
// disable step call these base steps.

#include "engine/core/Behaviour.h"

class BehaviourUpdateManager;

class ManagedBehaviour : public engine::Behaviour {
 public:
  // The periodic step.
  virtual void UpdateMe() = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
