/*
 * Adds a sweep to the blade step, casting three lines between the edge positions last stored and
 * the present ones, and feeding what they hit into the same handler as ordinary trigger contacts.
 */
#include "combat/melee/ArrowCutArea.h"

#include <span>

#include "combat/melee/NetworkRole.h"
#include "combat/projectiles/ArrowProjectile.h"
#include "core/PhysicsManager.h"
#include "engine/physics/Collider.h"

void ArrowCutArea::FixedUpdate() {
  // The flag is cleared only inside this branch, so one arming gives one sweep.
  if (_justEnabledDamage && _isDamageActive && NetworkRole::IsNetworkedServer()) {
    _justEnabledDamage = false;
    const engine::Vector3 now1 = edge1(), now2 = edge2();
    rayCastAndTriggerAlongLine((_lastEdgePosition1 + _lastEdgePosition2) * 0.5f, (now1 + now2) * 0.5f);
    rayCastAndTriggerAlongLine(_lastEdgePosition1, now1);
    rayCastAndTriggerAlongLine(_lastEdgePosition2, now2);
  }
  bladeStep();
}

void ArrowCutArea::rayCastAndTriggerAlongLine(const engine::Vector3& start, const engine::Vector3& end) {
  PhysicsManager* physics = PhysicsManager::Instance();
  if (physics == nullptr) return;
  // The hit buffer is shared, so only its first count entries belong to this cast.
  const int count = physics->RaycastAgainstBodyPartsNonAlloc(start, end);
  const std::span<const engine::RaycastHit> hits = physics->GetBodyPartRayCastHits().first(count);
  ::ArrowProjectile* arrow = ArrowProjectile.get();
  // The arrow gets all hits before any of them cuts.
  if (arrow != nullptr) {
    for (const engine::RaycastHit& hit : hits)
      if (engine::Collider* collider = hit.collider()) arrow->TryDeflectOnTriggerEnter(*collider);
  }
  for (const engine::RaycastHit& hit : hits)
    if (engine::Collider* collider = hit.collider()) HandleTriggerEnter(*collider);
}
