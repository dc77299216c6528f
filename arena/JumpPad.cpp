#include "arena/JumpPad.h"

#include "combat/melee/AttackManager.h"
#include "engine/net/NetSession.h"
#include "net/schema/events/JumpPadEvent.h"
#include "robots/FirstPersonMover.h"

using engine::net::Network;

void JumpPad::SendCharacterFlying(Character* character, bool createVFX) {
  if (character == nullptr) return;
  const engine::Vector3 velocity = GetLaunchDirection() * VelocityMagnitude;
  const engine::Transform* effect = RepulseVFXPosition ? RepulseVFXPosition.get() : transform();
  if (Network::IsServer() && !Network::IsSinglePlayer()) {
    if (JumpPadEvent* jumpEvent = JumpPadEvent::Create(engine::net::GlobalTargets::AllClients)) {
      jumpEvent->SetProperties(character->GetNetworkID(), effect->position(), effect->eulerAngles(), velocity,
                               IsRepulseVFXForward, _uniqueSceneIndex);
      jumpEvent->Send();
    }
  } else if (createVFX) {
    if (AttackManager* attacks = AttackManager::Instance())
      attacks->CreateJumpPadVFX(effect->position(), effect->eulerAngles(), IsRepulseVFXForward);
  }
  if (auto* robot = dynamic_cast<FirstPersonMover*>(character)) robot->TriggerJump(velocity);
}
