/*
 * Pushes the owning robot along its forward direction for a solid collider inside the trigger,
 * using the owner looked up once at start.
 */
#include "robots/PushCharacterIfTouchingEnvironment.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/net/NetSession.h"
#include "engine/physics/Collider.h"
#include "robots/Character.h"

void PushCharacterIfTouchingEnvironment::Start() { _owner = GetComponentInParent<Character>(true); }

void PushCharacterIfTouchingEnvironment::OnTriggerStay(engine::Collider& other) {
  Character* owner = _owner.get();
  if (owner == nullptr || !owner->IsAttachedAndAlive() || !engine::net::Network::IsServer() || other.isTrigger())
    return;
  // Scaling by the fixed step makes the value a gain per second: 10 at a step of 0.02 s adds 0.2
  // per call.
  owner->AddVelocity(owner->transform()->forward() * ForwardVelocityToAdd * engine::Time::fixedDeltaTime());
}
