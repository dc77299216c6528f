/*
 * Plays a cutscene cruiser by working its weapon keys from animation calls. A start call finds the
 * ship through the spawner, sets a firing flag and presses the key; Update then holds the key on
 * each frame while the flag is set; a stop call clears the flag and lets go. Only the start calls
 * look the ship up, so the other methods act on whatever cruiser an earlier start call has stored.
 */
#include "story/space/BattleCruiserCutsceneAnimationController.h"

#include "ai/enemies/LevelEnemySpawner.h"
#include "engine/core/GameObject.h"
#include "story/space/BattleCruiserController.h"
#include "voxels/bodyparts/DamageSourceType.h"

VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    BattleCruiserCutsceneAnimationController, void, ({}),
    ({VORNAK_ANIMATION_METHOD(BattleCruiserCutsceneAnimationController, StartFiringPrimaryWeapon, CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(BattleCruiserCutsceneAnimationController, StopFiringPrimaryWeapon, CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(BattleCruiserCutsceneAnimationController, StartFiringSecondaryWeapon,
                              CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(BattleCruiserCutsceneAnimationController, StopFiringSecondaryWeapon, CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(BattleCruiserCutsceneAnimationController, Expolode, CallFromAnimation{})}))

void BattleCruiserCutsceneAnimationController::Awake() { _enemySpawner = GetComponent<LevelEnemySpawner>(); }

BattleCruiserController* BattleCruiserCutsceneAnimationController::findCruiser() {
  // The search is repeated on each start call until it finds a cruiser, and the result is then
  // kept. A spawned character of another type ends as null through the dynamic_cast.
  if (!_battleCruiser)
    if (const LevelEnemySpawner* spawner = _enemySpawner.get())
      _battleCruiser = dynamic_cast<BattleCruiserController*>(spawner->GetCharacter());
  return _battleCruiser.get();
}

void BattleCruiserCutsceneAnimationController::StartFiringPrimaryWeapon() {
  BattleCruiserController* ship = findCruiser();
  // Set even when no ship was found: if a later start call of either weapon finds one, Update
  // begins to hold this key too.
  _isFiringPrimaryWeapon = true;
  if (ship != nullptr && ship->IsAttachedAndAlive()) ship->SetAttackShipLaserKeyDown(true);
}

void BattleCruiserCutsceneAnimationController::StartFiringSecondaryWeapon() {
  BattleCruiserController* ship = findCruiser();
  _isFiringSecondaryWeapon = true;
  if (ship != nullptr && ship->IsAttachedAndAlive()) ship->SetAttackShipRocketKeyDown(true);
}

void BattleCruiserCutsceneAnimationController::StopFiringPrimaryWeapon() {
  // Cleared before the key is released, or Update would press it down again on the next frame.
  _isFiringPrimaryWeapon = false;
  if (BattleCruiserController* ship = _battleCruiser.get(); ship != nullptr && ship->IsAlive())
    ship->SetAttackShipLaserKeyHeld(false);
}

void BattleCruiserCutsceneAnimationController::StopFiringSecondaryWeapon() {
  _isFiringSecondaryWeapon = false;
  if (BattleCruiserController* ship = _battleCruiser.get(); ship != nullptr && ship->IsAlive())
    ship->SetAttackShipRocketKeyHeld(false);
}

void BattleCruiserCutsceneAnimationController::Update() {
  BattleCruiserController* ship = _battleCruiser.get();
  if (ship == nullptr) return;
  // Sends only true; letting go is left to the stop methods.
  if (_isFiringPrimaryWeapon) ship->SetAttackShipLaserKeyHeld(true);
  if (_isFiringSecondaryWeapon) ship->SetAttackShipRocketKeyHeld(true);
}

void BattleCruiserCutsceneAnimationController::Expolode() {
  if (BattleCruiserController* ship = _battleCruiser.get(); ship != nullptr && ship->IsAlive())
    ship->Kill(nullptr, DamageSourceType::None, -1);
}
