#pragma once
// A sweeping laser beam from OriginPoint through LaserTip, driven by the
// energy laser ability: while the ability keeps IsBeingFired set, every step
// sphere casts fill the gap the tip swept sideways since the last step, and
// whatever they meet before the first wall counts as touching the beam.
#include <array>

#include "combat/melee/NonMovingHammerMeleeArea.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/RaycastHit.h"

class MovingLaserImpactArea : public NonMovingHammerMeleeArea {
 public:
  static constexpr int kMaxSweepHits = 64;

  float LaserRadius = 0.2f;
  engine::Ref<engine::Transform> OriginPoint;
  engine::Ref<engine::Transform> LaserTip;
  bool IsBeingFired = false;

  void SetDamageActive(bool value) override;
  void OnBodyPartDamageEvaluationStarted() override;

  // How many sphere casts fill a sideways sweep of the tip (c now, l before,
  // both from the origin): 0 without sideways motion.
  static int GetNumSweepCasts(const engine::Vector3& c, const engine::Vector3& l, float laserRadius);

 protected:
  void addBodyPartsHitInSphereCastDirection(const engine::Vector3& direction);

  engine::Vector3 _lastLaserTipPoint;
  bool _hasStartedRayCasting = false;

 private:
  std::array<engine::RaycastHit, kMaxSweepHits> _sweepHits{};
};
