#pragma once
// A grenade that leaves a pulsing magnet where it goes off (made by the server).
#include "combat/projectiles/Grenade.h"

class MagnetGrenade : public Grenade {
 public:
  float MagnetRange = 8.0f;
  float AccelerationPerPulse = 6.0f;
  bool OverrideVelocityEachPulse = false;
  float WaitBetweenPulses = 0.5f;
  float TimeToLive = 5.0f;

 protected:
  void CreateDetonationEffect() override;
};
