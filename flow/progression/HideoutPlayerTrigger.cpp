/*
 * Filters what enters the trigger down to a collider whose rigidbody's object carries a
 * FirstPersonMover, then notifies the hideout and deactivates itself.
 */
#include "flow/progression/HideoutPlayerTrigger.h"

#include "combat/melee/IgnoreAsPlayerTrigger.h"
#include "core/CacheManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "robots/FirstPersonMover.h"
#include "story/chapters/HideoutBuilding.h"

void HideoutPlayerTrigger::OnTriggerEnter(engine::Collider& other) {
  if (CacheManager::GetIgnoreAsPlayerTrigger(other.transform()) != nullptr) return;
  // The mover is looked up on the rigidbody's object, since the collider that entered may sit on a
  // child.
  const engine::Rigidbody* body = other.attachedRigidbody();
  if (body == nullptr) return;
  FirstPersonMover* mover = body->gameObject()->GetComponent<FirstPersonMover>();
  if (mover == nullptr) return;
  if (Hideout) Hideout->OnPlayerDroppedByGarbageBot();
  gameObject()->SetActive(false);
}
