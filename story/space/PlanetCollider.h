#pragma once
// A planet of the space combat: a sphere that ships cannot enter. It tells the
// space combat manager it is there while enabled; the cruisers push
// themselves out of it. Its radius grows with the largest axis of its scale,
// measured on its first frame (until then nothing collides with it).

#include "engine/core/Behaviour.h"

class PlanetCollider : public engine::Behaviour {
 public:
  float UnscaledRadius = 10.0f;
  float PushbackVelocity = 10.0f;

  // UnscaledRadius x the largest axis of the scale; negative before the first frame.
  float GetCollisionRadius() const { return UnscaledRadius * _maxScale; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  float _maxScale = -1.0f;
};
