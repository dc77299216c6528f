/*
 * Sizes a kick's sphere each time the probe is enabled, forwards contacts to the owner, and turns
 * the probe off once the owner dies; Initialize must run first, since every handler does nothing
 * without an owner.
 */
#include "robots/KickTriggerProbe.h"

#include "core/persistence/records/UpgradeType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "flow/GameModeManager.h"
#include "robots/FirstPersonMover.h"

void KickTriggerProbe::Initialize(FirstPersonMover* owner) {
  _owner = owner;
  _sphereCollider = GetComponent<engine::SphereCollider>();
  if (const engine::SphereCollider* sphere = _sphereCollider.get()) {
    _baselineColliderRadius = sphere->radius();
    _baselineColliderCenter = sphere->center();
  }
  if (GameModeManager::IsMultiplayer() && MultiplayerScale > 0.0f)
    transform()->SetLocalScale(engine::Vector3(MultiplayerScale, MultiplayerScale, MultiplayerScale));
}

// The size is chosen anew at every enable, so an upgrade gained while the probe is on counts from
// the next enable. Without the upgrade the remembered radius and centre are put back.
void KickTriggerProbe::OnEnable() {
  FirstPersonMover* owner = _owner.get();
  engine::SphereCollider* sphere = _sphereCollider.get();
  if (owner == nullptr || sphere == nullptr) return;
  if (owner->HasUpgrade(UpgradeType::Size)) {
    sphere->SetRadius(0.75f);
    sphere->SetCenter(engine::Vector3(0.5f, 0.75f, 0.0f));
  } else {
    sphere->SetRadius(_baselineColliderRadius);
    sphere->SetCenter(_baselineColliderCenter);
  }
}

void KickTriggerProbe::OnTriggerEnter(engine::Collider& other) {
  FirstPersonMover* owner = _owner.get();
  if (!gameObject()->activeSelf() || owner == nullptr || !owner->IsAlive()) return;
  // Colliders with no rigidbody, such as plain static scenery, are not kicked.
  if (other.attachedRigidbody() == nullptr) return;
  owner->OnKickProbeCollidedWith(&other, SendFlyingRelativeProbePos, DisableKickingGarbage);
}

void KickTriggerProbe::Update() {
  const FirstPersonMover* owner = _owner.get();
  if (owner != nullptr && !owner->IsAlive()) gameObject()->SetActive(false);
}
