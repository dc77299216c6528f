#pragma once
// Sits on a level's enemy spawner: the level's animation makes the spawned
// cruiser fire its primary or secondary weapons, stop, or blow up.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "levels/objects/LevelEditorFields.h"

class BattleCruiserController;
class LevelEnemySpawner;

class BattleCruiserCutsceneAnimationController : public engine::Behaviour, public IHasLevelEditorFields {
 public:
  void StartFiringPrimaryWeapon();
  void StopFiringPrimaryWeapon();
  void StartFiringSecondaryWeapon();
  void StopFiringSecondaryWeapon();
  // Kills the spawned cruiser (the name is the level files' own).
  void Expolode();

  VORNAK_LEVEL_EDITOR_FIELDS(BattleCruiserCutsceneAnimationController)

 protected:
  void Awake() override;
  void Update() override;

 private:
  BattleCruiserController* findCruiser();

  engine::Ref<LevelEnemySpawner> _enemySpawner;
  engine::Ref<BattleCruiserController> _battleCruiser;
  bool _isFiringPrimaryWeapon = false;
  bool _isFiringSecondaryWeapon = false;
};
