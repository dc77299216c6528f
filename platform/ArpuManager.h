#pragma once
// The assistant robot that walks up to offer clones and shows adverts.
//
// What is here so far: whether it blocks the upgrade station (while it walks
// to the player or shows an advert) and the lift (the same, or while it
// stands in the lift); the robot itself, its offers and adverts come with the
// platform services.

#include "core/Singleton.h"

class ArpuManager : public Singleton<ArpuManager> {
 public:
  // The robot is on its way to the player.
  bool IsWalkingToPlayer = false;
  // An advert is being shown.
  bool IsShowingAdvert = false;

  // The robot stands in the lift.
  bool IsInLift = false;

  static bool ShouldBlockLift() {
    const ArpuManager* arpu = Instance();
    return arpu != nullptr && (arpu->IsWalkingToPlayer || arpu->IsShowingAdvert || arpu->IsInLift);
  }
  static bool ShouldBlockUpgradeStation() {
    const ArpuManager* arpu = Instance();
    return arpu != nullptr && (arpu->IsWalkingToPlayer || arpu->IsShowingAdvert);
  }
};
