#pragma once
// Marks a humanoid robot that others may ride.
//
// What is here so far: the mount distance and the test whether a rider may
// mount now, as far as the robot base answers it (both attached and alive, no
// rider yet, the rider upright, same team, within reach); mounting a downed
// foe with the raptor-taming upgrade and the riding itself come with the
// enemies code.

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "robots/FirstPersonMover.h"

class RidableCharacter : public engine::Behaviour {
 public:
  float MaxDistanceToMount = 3.0f;

  bool CanBeMountedBy(const FirstPersonMover* rider) const {
    const auto* mount = GetComponent<FirstPersonMover>();
    if (mount == nullptr || rider == nullptr || mount == rider) return false;
    if (!mount->IsAttachedAndAlive() || mount->HasCharacterRiding()) return false;
    if (!rider->IsAttachedAndAlive() || rider->HasFallenDown()) return false;
    if (!rider->IsOnSameTeam(mount)) return false;
    return engine::Vector3::Distance(rider->transform()->position(), mount->transform()->position()) <=
           MaxDistanceToMount;
  }
};
