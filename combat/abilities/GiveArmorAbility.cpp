/*
 * Gives one ally an armour piece in a fixed order: owner state, recipient, full-armour check,
 * payment, then the piece itself. The ability is marked as in use last. The start hook stamps the
 * network time, and Update compares against that stamp to end the use.
 */
#include "combat/abilities/GiveArmorAbility.h"

#include "ai/controllers/AIController.h"
#include "combat/upgrades/UpgradeDescription.h"
#include "core/TimeManager.h"
#include "engine/core/GameObject.h"
#include "robots/CharacterModel.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "story/chapters/MoveLocalToZero.h"
#include "voxels/bodyparts/ArmorManager.h"
#include "voxels/bodyparts/ArmorPiece.h"

void GiveArmorAbility::Initialize(AbilityUpgrade* abilityUpgrade, FirstPersonMover* owner) {
  Ability::Initialize(abilityUpgrade, owner);
  // Null when the upgrade is of another type; the cost then counts as 0.
  _upgrade = dynamic_cast<GiveArmorUpgrade*>(abilityUpgrade);
}

Character* GiveArmorAbility::GetRecipient() const {
  FirstPersonMover* owner = _owner.get();
  if (owner == nullptr) return nullptr;
  if (const AIController* ai = owner->GetComponent<AIController>()) {
    // An AI that follows nobody drops through to the closest-ally search, like a robot with no AI
    // at all.
    if (Character* followed = ai->GetTargetAllyCharacter()) return followed;
  }
  const CharacterTracker* tracker = CharacterTracker::Instance();
  return tracker != nullptr ? tracker->GetClosestLivingAllyTo(owner, EnemyType::None, EnemyType::None) : nullptr;
}

void GiveArmorAbility::TryActivateAbility(int serverFrame) {
  FirstPersonMover* owner = _owner.get();
  if (owner == nullptr || owner->IsRidingOtherCharacter() || owner->IsOnFloorFromKick()) return;
  Character* recipient = GetRecipient();
  if (recipient == nullptr || ArmorManager::HasFullArmor(recipient)) return;
  const GiveArmorUpgrade* upgrade = _upgrade.get();
  if (!payEnergy(upgrade != nullptr ? upgrade->EnergyCost : 0.0f)) return;
  if (ArmorManager* armour = ArmorManager::Instance()) {
    const CharacterModel* model = owner->GetCharacterModel();
    const engine::Transform* mouth = model != nullptr ? model->MouthSpawnPoint.get() : nullptr;
    for (ArmorPiece* piece : armour->AddOneArmorPieceTo(recipient)) {
      if (piece == nullptr) continue;
      // Must come before StartMoving, so that the flight begins at the mouth; without a mouth
      // point the piece starts from where it was added.
      if (mouth != nullptr) piece->transform()->SetPosition(mouth->position());
      piece->gameObject()->AddComponent<MoveLocalToZero>()->StartMoving(ArmorMoveTime);
    }
  }
  SetIsUsingAbility(true, serverFrame);
}

void GiveArmorAbility::OnStartedUsingAbility(int) {
  const FirstPersonMover* owner = _owner.get();
  if (owner != nullptr && owner->IsAttachedAndAlive()) _startAbilityTime = TimeManager::GetNetworkServerTime();
}

void GiveArmorAbility::Update() {
  if (!_isUsingAbility) return;
  const FirstPersonMover* owner = _owner.get();
  // With a start at 12.0 s and the default 0.5 s, the first update past 12.5 ends the use; a lost
  // or dead owner ends it at once.
  if (owner == nullptr || !owner->IsAlive() || TimeManager::GetNetworkServerTime() > _startAbilityTime + ArmorMoveTime)
    SetIsUsingAbility(false, currentServerFrame());
}
