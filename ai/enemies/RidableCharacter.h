#pragma once
// Marks a humanoid robot that others may ride (the raptors): it decides who
// may climb on, and puts a freshly spawned AI rider of a given enemy kind on
// it. Asking twice for the same kind keeps the rider there is.

#include "core/persistence/records/EnemyType.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class FirstPersonMover;

class RidableCharacter : public engine::Behaviour {
 public:
  float MaxDistanceToMount = 3.0f;

  // Both attached and alive, no rider yet, the rider upright and within reach;
  // on the same team, or the mount kicked down and the rider a raptor tamer.
  bool CanBeMountedBy(const FirstPersonMover* rider) const;
  // The new rider, or none (the same kind as last time, or None).
  FirstPersonMover* SpawnRider(EnemyType riderEnemyType, bool isAlliedWithPlayer);

 protected:
  void Awake() override;

 private:
  FirstPersonMover* mount() const;

  EnemyType _previousRiderType = EnemyType::None;
  engine::Ref<FirstPersonMover> _character;
};
