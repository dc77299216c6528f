/*
 * Chooses which of a cruiser's weapons answer a key press, and passes setup, key state and the
 * owner's death on to the ship's parts. Costing and firing both begin by sorting the weapons by
 * fire time into one shared list, then walk it until a weapon that fires alone ends the pass.
 * Initialize comes first, as it gives the shields and weapons their owner and reserves the lists.
 * The sorted list holds raw pointers, so it is meant only for the pass that built it.
 */
#include "story/space/BattleCruiserCharacterModel.h"

#include <algorithm>

#include "combat/abilities/EnergyUI.h"
#include "engine/core/GameObject.h"
#include "story/space/BattleCruiserController.h"
#include "story/space/BattleCruiserLaser.h"
#include "story/space/BattleCruiserMountedWeapon.h"
#include "story/space/BattleCruiserShields.h"
#include "story/space/SpaceCombatManager.h"
#include "story/speech/SpeechAudioManager.h"
#include "ui/root/GameUIRoot.h"
#include "voxels/bodyparts/CharacterModelRepairer.h"

void BattleCruiserCharacterModel::Initialize(BattleCruiserController* owner) {
  _weaponsAlreadyFired.clear();
  // Neither list takes more than one entry per weapon in a pass, and clearing keeps the capacity,
  // so the lists need no further allocation unless Weapons grows later.
  _weaponsAlreadyFired.reserve(Weapons.size());
  _sortedWeapons.reserve(Weapons.size());
  if (BattleCruiserShields* shield = Shield.get()) shield->Initialize(owner);
  if (BattleCruiserShields* shield = BackupShield.get()) shield->Initialize(owner);
  SetDashVFXVisible(false);
  for (const engine::Ref<BattleCruiserMountedWeapon>& ref : Weapons)
    if (BattleCruiserMountedWeapon* weapon = ref.get()) weapon->Initialize(owner);
}

BattleCruiserShields* BattleCruiserCharacterModel::GetShields() const {
  if (BattleCruiserShields* shield = Shield.get(); shield != nullptr && shield->HasShieldPower()) return shield;
  if (BattleCruiserShields* shield = BackupShield.get(); shield != nullptr && shield->HasShieldPower()) return shield;
  return nullptr;
}

CharacterModelRepairer* BattleCruiserCharacterModel::GetRepairer() const {
  return GetComponent<CharacterModelRepairer>();
}

void BattleCruiserCharacterModel::sortWeapons() {
  _sortedWeapons.clear();
  for (const engine::Ref<BattleCruiserMountedWeapon>& ref : Weapons)
    if (BattleCruiserMountedWeapon* weapon = ref.get()) _sortedWeapons.push_back(weapon);
  // A stable insertion sort: a ship carries a handful of weapons, and
  // std::stable_sort would take a buffer from the heap at every key press.
  for (std::size_t i = 1; i < _sortedWeapons.size(); ++i) {
    BattleCruiserMountedWeapon* const weapon = _sortedWeapons[i];
    std::size_t at = i;
    // Only a strictly earlier weapon moves forward, which keeps ties in the order of Weapons: fire
    // times 5, 2, 2 become 2, 2, 5 with the equal two unswapped.
    for (; at > 0 && BattleCruiserMountedWeapon::CompareByFireTimeAscending(weapon, _sortedWeapons[at - 1]) < 0; --at)
      _sortedWeapons[at] = _sortedWeapons[at - 1];
    _sortedWeapons[at] = weapon;
  }
}

// Counts matching weapons in firing order, up to and including the first that fires alone: costs
// of 10 (volley), 20 (alone) and 10 (volley) give 30. It checks for damage but does not ask
// CanFireWeapon. With no matching weapon the result is 0.
float BattleCruiserCharacterModel::GetEnergyCostToActivateInactiveWeapons(bool primary) {
  sortWeapons();
  float cost = 0.0f;
  for (const BattleCruiserMountedWeapon* weapon : _sortedWeapons) {
    if (!weapon->MatchesAttackKey(primary) || weapon->IsDamagedOrDisabled()) continue;
    cost += weapon->MinEnergyToActivate;
    if (weapon->FireIndividually) break;
  }
  return cost;
}

void BattleCruiserCharacterModel::FireAllWeapons(bool primary, bool keyHeld) {
  sortWeapons();
  _weaponsAlreadyFired.clear();
  const SpaceCombatManager* manager = SpaceCombatManager::Instance();
  for (BattleCruiserMountedWeapon* weapon : _sortedWeapons) {
    if (!weapon->MatchesAttackKey(primary) || !weapon->CanFireWeapon()) continue;
    if (keyHeld && !weapon->FireOnKeyHeld) continue;
    // Tested after readiness, so the message appears only when a laser was about to fire. The
    // return below ends the whole pass, though weapons earlier in the order have fired by then.
    if (manager != nullptr && manager->IsLaserDisabledForTutorial() && dynamic_cast<BattleCruiserLaser*>(weapon)) {
      if (GameUIRoot* root = GameUIRoot::Instance(); root != nullptr && root->EnergyUI)
        root->EnergyUI->SetErrorLabelVisible("Laser temporarily disabled!");
      if (SpeechAudioManager* speech = SpeechAudioManager::Instance(); speech != nullptr && !speech->IsAnyoneSpeaking())
        speech->PlaySequence("Chapter5_LaserDisabled", true, 0.0f, nullptr);
      return;
    }
    // The weapon is handed the types fired before it in this pass; its own type joins the list
    // only afterwards, for the weapons that follow.
    weapon->FireWeapon(_weaponsAlreadyFired);
    _weaponsAlreadyFired.push_back(weapon->WeaponType);
    if (weapon->FireIndividually) return;
  }
}

// False when the list is empty or no weapon matches the key. It reads Weapons directly, so it
// neither needs nor disturbs the sorted list.
bool BattleCruiserCharacterModel::IsFiringAnyWeapon(bool primary) const {
  return std::any_of(Weapons.begin(), Weapons.end(), [primary](const engine::Ref<BattleCruiserMountedWeapon>& ref) {
    const BattleCruiserMountedWeapon* weapon = ref.get();
    return weapon != nullptr && weapon->MatchesAttackKey(primary) && weapon->IsFiringWeapon();
  });
}

bool BattleCruiserCharacterModel::IsAnyWeaponReadyToFire(bool primary) const {
  return std::any_of(Weapons.begin(), Weapons.end(), [primary](const engine::Ref<BattleCruiserMountedWeapon>& ref) {
    const BattleCruiserMountedWeapon* weapon = ref.get();
    return weapon != nullptr && weapon->MatchesAttackKey(primary) && weapon->CanFireWeapon();
  });
}

// Lasting as far as this class goes: nothing here reactivates the objects or undoes the damage.
void BattleCruiserCharacterModel::OnOwnerDied() {
  for (const engine::Ref<BattleCruiserMountedWeapon>& ref : Weapons)
    if (BattleCruiserMountedWeapon* weapon = ref.get()) weapon->SetDamaged();
  for (const engine::Ref<engine::GameObject>& ref : DisableOnDeath)
    if (engine::GameObject* object = ref.get()) object->SetActive(false);
}

// Both key states go to every weapon, whichever key it answers to; no match is made here.
void BattleCruiserCharacterModel::SetWeaponsAttackKeyHeld(bool primaryHeld, bool secondaryHeld) {
  for (const engine::Ref<BattleCruiserMountedWeapon>& ref : Weapons)
    if (BattleCruiserMountedWeapon* weapon = ref.get()) {
      weapon->SetAttackKeyHeld(primaryHeld);
      weapon->SetSecondaryAttackKeyHeld(secondaryHeld);
    }
}

void BattleCruiserCharacterModel::SetDashVFXVisible(bool visible) {
  if (engine::GameObject* effect = DashVFX.get()) effect->SetActive(visible);
}
