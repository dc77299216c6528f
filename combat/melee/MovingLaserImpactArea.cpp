/*
 * Feeds the hit pipeline with contacts a fast beam would otherwise skip over. In the opening hook
 * of a step it compares the tip with where it was last step, casts spheres along directions
 * between the two, and passes what they meet to onTriggerEnter like ordinary contacts.
 */
#include "combat/melee/MovingLaserImpactArea.h"

#include <cmath>
#include <limits>
#include <span>

#include "core/PhysicsManager.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "robots/Tags.h"

namespace {
float AngleBetween(const engine::Vector3& a, const engine::Vector3& b) {
  const float lengths = a.magnitude() * b.magnitude();
  if (lengths < 1e-15f) return 0.0f;
  const float cosine = engine::Vector3::Dot(a, b) / lengths;
  // Rounding can push the cosine slightly beyond 1, for which acos gives NaN, hence the clamp.
  return std::acos(std::fmax(-1.0f, std::fmin(1.0f, cosine)));
}
}  // namespace

void MovingLaserImpactArea::SetDamageActive(bool value) {
  NonMovingHammerMeleeArea::SetDamageActive(value);
  // The first step then only records the tip, instead of sweeping from where the last firing
  // ended.
  if (value) _hasStartedRayCasting = false;
}

int MovingLaserImpactArea::GetNumSweepCasts(const engine::Vector3& c, const engine::Vector3& l, float laserRadius) {
  const float s = c.magnitude() * std::sin(AngleBetween(c, l));
  // Written as negations so that NaN also yields 0. With c of length 10 at 30 degrees from l, s is
  // 5; a radius of 0.2 covers 0.4 per cast, and 12.5 rounds up to 13.
  if (!(s > 0.0f) || !(laserRadius > 0.0f)) return 0;
  const float n = std::ceil(s / (2.0f * laserRadius));
  return std::isfinite(n) && n < 1.0e4f ? static_cast<int>(n) : 0;
}

void MovingLaserImpactArea::OnBodyPartDamageEvaluationStarted() {
  const engine::Vector3 origin = OriginPoint ? OriginPoint->position() : transform()->position();
  const engine::Vector3 tip = LaserTip ? LaserTip->position() : transform()->position();
  if (_hasStartedRayCasting && IsBeingFired) {
    const engine::Vector3 c = tip - origin;
    const engine::Vector3 l = _lastLaserTipPoint - origin;
    const int n = GetNumSweepCasts(c, l, LaserRadius);
    // Starts at 1 because the last step already covered l; the final cast points along c.
    for (int i = 1; i <= n; ++i) {
      const float share = static_cast<float>(i) / static_cast<float>(n);
      addBodyPartsHitInSphereCastDirection(c * share + l * (1.0f - share));
    }
  }
  _hasStartedRayCasting = true;
  _lastLaserTipPoint = tip;
}

void MovingLaserImpactArea::addBodyPartsHitInSphereCastDirection(const engine::Vector3& direction) {
  const engine::Vector3 origin = OriginPoint ? OriginPoint->position() : transform()->position();
  const int mask = PhysicsManager::GetEnvironmentLayerMask() | PhysicsManager::GetBodyPartsLayerMask();
  const int count =
      engine::Physics::SphereCastNonAlloc(origin, LaserRadius, direction, _sweepHits, engine::Physics::kInfinity, mask,
                                          engine::QueryTriggerInteraction::Collide);
  const std::span<engine::RaycastHit> hits(_sweepHits.data(), static_cast<std::size_t>(count));
  // The nearest wall has to be known before a hit is passed on, hence two passes.
  float cutOff = std::numeric_limits<float>::infinity();
  for (const engine::RaycastHit& hit : hits) {
    const engine::Collider* collider = hit.collider();
    if (collider != nullptr && Tags::IsEnvironment(collider->tag()) && hit.distance() < cutOff) cutOff = hit.distance();
  }
  for (const engine::RaycastHit& hit : hits) {
    engine::Collider* collider = hit.collider();
    if (collider != nullptr && hit.distance() <= cutOff) onTriggerEnter(*collider);
  }
}
