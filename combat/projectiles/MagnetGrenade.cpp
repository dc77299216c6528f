/*
 * Replaces the explosion with a networked magnet, configured in two places: its replicated state
 * gets the range and pulse settings, and its component gets the timing and lifetime.
 */
#include "combat/projectiles/MagnetGrenade.h"

#include "arena/Magnet.h"
#include "engine/net/NetSession.h"
#include "net/schema/NetTemplates.h"
#include "net/schema/states/MagnetState.h"

void MagnetGrenade::CreateDetonationEffect() {
  // The detonation handler can run on clients too, so without this check each of them would also
  // try to create a magnet.
  if (!engine::net::Network::IsServer()) return;
  engine::net::NetEntity* entity =
      engine::net::Network::Instantiate(NetTemplates::Magnet, transform()->position(), engine::Quaternion::identity());
  if (entity == nullptr) return;
  if (auto* magnetState = dynamic_cast<IMagnetState*>(entity->state())) {
    magnetState->SetIsActive(true);
    magnetState->SetRange(MagnetRange);
    magnetState->SetAcceleration(AccelerationPerPulse);
    magnetState->SetOverrideVelocityEachPulse(OverrideVelocityEachPulse);
  }
  if (engine::GameObject* object = entity->gameObject()) {
    object->transform()->SetPosition(transform()->position());
    if (Magnet* magnet = object->GetComponent<Magnet>())
      magnet->Initialize(AccelerationPerPulse, WaitBetweenPulses, TimeToLive);
  }
}
