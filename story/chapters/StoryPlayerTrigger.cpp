/*
 * Turns a collider that entered a trigger into the player robot it belongs to, or null. Both
 * public checks share one lookup and differ only in which player they accept, so callers need just
 * a null test.
 */
#include "story/chapters/StoryPlayerTrigger.h"

#include "combat/melee/IgnoreAsPlayerTrigger.h"
#include "core/CacheManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "robots/FirstPersonMover.h"

namespace {

// The ignore mark is read from the collider's own transform, the robot from its rigid body's. A
// collider with no body gives null.
FirstPersonMover* robotOf(engine::Collider& other) {
  if (CacheManager::GetIgnoreAsPlayerTrigger(other.transform()) != nullptr) return nullptr;
  const engine::Rigidbody* body = other.attachedRigidbody();
  if (body == nullptr) return nullptr;
  return CacheManager::GetFirstPersonMover(body->transform());
}

}  // namespace

FirstPersonMover* StoryPlayerTrigger::GetLivingMainPlayer(engine::Collider& other) {
  FirstPersonMover* robot = robotOf(other);
  return robot != nullptr && robot->IsAlive() && robot->IsMainPlayer() ? robot : nullptr;
}

FirstPersonMover* StoryPlayerTrigger::GetAlivePlayer(engine::Collider& other) {
  FirstPersonMover* robot = robotOf(other);
  return robot != nullptr && robot->IsAlivePlayer() ? robot : nullptr;
}
