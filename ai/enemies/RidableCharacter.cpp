/*
 * Decides whether another robot may climb on this one and swaps its AI rider on request. Both
 * tasks start from mount(), the FirstPersonMover on the same object. SpawnRider records the
 * requested kind, removes the old rider, then spawns and seats the new one.
 */
#include "ai/enemies/RidableCharacter.h"

#include "ai/controllers/AIManager.h"
#include "ai/enemies/EnemyFactory.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/persistence/records/UpgradeType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "flow/GameModeManager.h"
#include "robots/FirstPersonMover.h"

using engine::Vector3;

void RidableCharacter::Awake() { _character = gameObject()->GetComponent<FirstPersonMover>(); }

FirstPersonMover* RidableCharacter::mount() const {
  // The lookup below covers calls made before Awake has filled the cache.
  if (FirstPersonMover* own = _character.get()) return own;
  return gameObject()->GetComponent<FirstPersonMover>();
}

bool RidableCharacter::CanBeMountedBy(const FirstPersonMover* rider) const {
  const FirstPersonMover* self = mount();
  if (self == nullptr || rider == nullptr || self == rider) return false;
  if (!self->IsAttachedAndAlive() || self->HasCharacterRiding()) return false;
  if (!rider->IsAttachedAndAlive() || rider->HasFallenDown()) return false;
  // An enemy mount lying on the floor from a kick can be taken by a rider with RaptorTamer; once
  // it stands again, only its own team can mount it.
  if (!rider->IsOnSameTeam(self) && !(self->IsOnFloorFromKick() && rider->HasUpgrade(UpgradeType::RaptorTamer)))
    return false;
  return Vector3::Distance(self->transform()->position(), rider->transform()->position()) <= MaxDistanceToMount;
}

FirstPersonMover* RidableCharacter::SpawnRider(EnemyType riderEnemyType, bool isAlliedWithPlayer) {
  // The kind is recorded before anything is spawned, so repeating it does nothing even if that
  // rider has since died. A request for None in between makes the same kind available again.
  if (riderEnemyType == _previousRiderType) return nullptr;
  _previousRiderType = riderEnemyType;
  FirstPersonMover* self = mount();
  if (self == nullptr) return nullptr;
  if (FirstPersonMover* oldRider = self->characterRidingUs.get()) {
    engine::Destroy(oldRider->gameObject());
    self->characterRidingUs = nullptr;
  }
  // Sent before the None check, so taking a rider away in the level editor is announced too.
  if (GameModeManager::IsInLevelEditor())
    if (GlobalEventManager* events = GlobalEventManager::Instance())
      events->Dispatch(GlobalEvents::LevelEditorEnemySpawned);
  if (riderEnemyType == EnemyType::None) return nullptr;

  EnemyFactory* factory = EnemyFactory::Instance();
  if (factory == nullptr) return nullptr;
  engine::Transform* spawned = factory->SpawnEnemy(riderEnemyType, self->transform()->position(), Vector3::zero());
  if (spawned == nullptr) return nullptr;
  if (AIManager* manager = AIManager::Instance()) manager->OnEnemySpawnedWhileCombatActive(spawned);
  FirstPersonMover* rider = spawned->gameObject()->GetComponent<FirstPersonMover>();
  if (rider == nullptr) return nullptr;
  rider->IsPlayerTeam = isAlliedWithPlayer;
  rider->StartRiding(self);
  return rider;
}
