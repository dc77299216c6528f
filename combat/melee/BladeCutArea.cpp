/*
 * Sweeps a blade, the segment between two edge points, from its last stored place to its current
 * one and cuts or stabs body parts. bladeStep freezes the current edges, runs the inherited hit
 * pipeline, then stores the edges for the next step. The damage check, the cut and the block test
 * read the same edges, so they agree within a step. Switching damage on resets the stored edges,
 * so a new swing does not sweep from an old place.
 */
#include "combat/melee/BladeCutArea.h"

#include <algorithm>
#include <cmath>

#include "arena/FireSpreadDefinition.h"
#include "engine/core/GameObject.h"
#include "engine/math/Bounds.h"
#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/physics/BoxCollider.h"
#include "online/SwordCutVisualizationManager.h"
#include "robots/FirstPersonMover.h"
#include "robots/SwordBlockArea.h"
#include "voxels/bodyparts/MechBodyPart.h"

namespace {
engine::Vector3 NormalisedOrZero(const engine::Vector3& v) {
  const float length = v.magnitude();
  return length <= 1e-5f ? engine::Vector3::zero() : v / length;
}
}  // namespace

engine::Vector3 BladeCutArea::edge1() const {
  if (_inStep) return _edgeNow1;
  const engine::Transform* t = EdgePoint1.get();
  return t != nullptr ? t->position() : transform()->position();
}

engine::Vector3 BladeCutArea::edge2() const {
  if (_inStep) return _edgeNow2;
  const engine::Transform* t = EdgePoint2.get();
  return t != nullptr ? t->position() : transform()->position();
}

void BladeCutArea::SetDamageActive(bool value) {
  MeleeImpactArea::SetDamageActive(value);
  if (!value) return;
  onJustEnabledDamage();
  _lastEdgePosition1 = edge1();
  _lastEdgePosition2 = edge2();
}

engine::Vector3 BladeCutArea::GetEdgePointCenter() const { return (edge1() + edge2()) * 0.5f; }

// While the pipeline of bladeStep runs, this is still the direction found at the end of the step
// before; zero means the blade stood still.
engine::Vector3 BladeCutArea::GetImpactDirection(BaseBodyPart*) { return _moveDirectionLastFrame; }

void BladeCutArea::FixedUpdate() { bladeStep(); }

void BladeCutArea::bladeStep() {
  // The edge points stand still during the step: read them once.
  _edgeNow1 = edge1();
  _edgeNow2 = edge2();
  // Raised after both reads, because edge1() and edge2() return the cached values while it is set.
  _inStep = true;
  runHitPipeline();
  _inStep = false;
  const engine::Vector3 now1 = edge1(), now2 = edge2();
  // The sums are twice the midpoints, and normalising removes the factor: both ends moving from x
  // = 0 to x = 1 differ by 2 and give a direction of 1.
  _moveDirectionLastFrame = NormalisedOrZero((now1 + now2) - (_lastEdgePosition1 + _lastEdgePosition2));
  _lastEdgePosition1 = now1;
  _lastEdgePosition2 = now2;
}

bool BladeCutArea::wouldAttackDamageBodyPart(BaseBodyPart* bodyPart, Character*) {
  return bodyPart->WouldCutVolume(_lastEdgePosition1, _lastEdgePosition2, edge1(), edge2());
}

bool BladeCutArea::tryDamageBodyPart(BaseBodyPart* bodyPart) {
  return tryCutBodyPart(bodyPart, _lastEdgePosition1, _lastEdgePosition2, edge1(), edge2());
}

bool BladeCutArea::tryCutBodyPart(BaseBodyPart* bodyPart, engine::Vector3 last1, engine::Vector3 last2,
                                  const engine::Vector3& new1, const engine::Vector3& new2) {
  Character* origin = _damageOrigin.get();
  // The field, not the override: only a real spear stabs.
  auto* mech = DamageSourceType == ::DamageSourceType::Spear ? dynamic_cast<MechBodyPart*>(bodyPart) : nullptr;
  if (mech != nullptr && mech->AutoSucceedCuttingForSpear &&
      bodyPart->IsAllowedToCalculateDamage(getAttackingMover(), false)) {
    const engine::Vector3 from = mech->GetClosestWorldPositionWithVoxelTo(last2);
    // Copied first, so the stab carries the ID held before damage is switched off.
    const int attackID = _attackID;
    SetDamageActive(false);
    return bodyPart->TryStabVolume(from, from + (new2 - last2), attackID, 1, origin, GetFireType(), false,
                                   DamageSourceType);
  }
  // Mirrors the motion behind the old edge: for a move from x = 2 to x = 3 the start becomes 1,
  // and the cut covers twice the distance.
  if (GoBackFurther) {
    last1 = last1 + (last1 - new1);
    last2 = last2 + (last2 - new2);
  }
  return bodyPart->TryCutVolume(last1, last2, new1, new2, _attackID, KnockbackOnImpact, origin, GetDamageSourceType(),
                                _fireSpreadDefinition, canClientCalculateDamage());
}

void BladeCutArea::OnBodyPartDamageEvaluationStarted() {
  if (!SwordCutVisualizationManager::isEnabled) return;
  if (const FirstPersonMover* owner = Owner()) {
    const engine::Vector3 p = owner->transform()->position();
    SwordCutVisualizationManager::RegisterSwordCut(p, p + engine::Vector3::up());
  }
  SwordCutVisualizationManager::RegisterSwordCut(edge1(), edge2());
}

bool BladeCutArea::DidBladeSweepMeetBounds(const engine::Vector3& last1, const engine::Vector3& last2,
                                           const engine::Vector3& new1, const engine::Vector3& new2,
                                           const engine::Bounds& bounds) {
  const float length = (last2 - last1).magnitude();
  int n = 2;
  // Spaces the rays about 0.4 apart, with at least three: a length of 2 gives n = 5 and six rays,
  // while 0.5 stays at n = 2. A non-finite length cannot be rounded to a count and keeps 2.
  if (std::isfinite(length)) n = std::max(2, engine::Mathf::RoundToInt(length / 0.4f));
  for (int i = 0; i <= n; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(n);
    const engine::Vector3 origin = last1 + (last2 - last1) * u;
    const engine::Vector3 motion = (new2 - last2) * u + (new1 - last1) * (1.0f - u);
    const float reach = motion.magnitude();
    if (reach <= 1e-5f) continue;  // a point that did not move meets nothing
    float distance = 0.0f;
    if (bounds.IntersectRay(engine::Ray(origin, motion), distance) && distance > 0.0f && distance <= reach) return true;
  }
  return false;
}

// Needs motion since the last stored edges: right after bladeStep stores them, old and new places
// match and the test finds nothing until the blade moves.
bool BladeCutArea::DidHitAreaIntersectWithBlockAreaLastFrame(SwordBlockArea* blockArea) {
  const engine::BoxCollider* box = blockArea != nullptr ? blockArea->GetComponent<engine::BoxCollider>() : nullptr;
  if (box == nullptr) return false;
  return DidBladeSweepMeetBounds(_lastEdgePosition1, _lastEdgePosition2, edge1(), edge2(), box->bounds());
}
