#pragma once
// A placed zone that wakes waiting enemies: it fires when a robot (or, if
// asked, a projectile or the mind-transfer marker) enters it, or when robots
// that touched it die. Only the server fires it; the clients learn of it by
// the zone's network event. With ActivateOncePerClone every robot fires it at
// most once and it keeps its enemies, so each new clone of the player wakes
// them again.
#include <set>
#include <vector>

#include "engine/core/Ref.h"
#include "levels/triggers/LevelEditorBaseTrigger.h"

namespace engine {
class Collider;
}
class Character;
class ConsciousnessTransferTriggerActivator;

class EnableAITrigger : public LevelEditorBaseTrigger {
 public:
  bool EnableForProjectiles = false;
  bool EnemiesCanTrigger = false;
  bool OnTouchedEnemiesDead = false;
  bool OnAnyoneTouchedDead = false;
  bool ActivateOncePerClone = false;
  bool IgnorePlayerEntering = false;
  bool WorkOutsideOfCombat = false;

  // Whether an entry fires the zone.
  bool shouldActivate(engine::Collider& other, Character* character,
                      const ConsciousnessTransferTriggerActivator* consciousnessTransferTrigger);
  bool isAnyTouchedEnemyAlive() const;
  std::size_t TouchedEnemyCount() const { return _enemiesTouched.size(); }
  std::size_t TouchedCount() const { return _allCharactersTouched.size(); }

  VORNAK_LEVEL_EDITOR_FIELDS(EnableAITrigger)

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider& other) override;
  engine::Routine enableAndClearAIControllersRoutine() override;
  void enableAndClearAIControllers() override;

 private:
  void onCharacterKilled(Character* character);
  void wake(AIController* controller) const;

  std::set<const Character*> _seenClones;
  std::vector<engine::Ref<Character>> _enemiesTouched;
  std::vector<engine::Ref<Character>> _allCharactersTouched;
  bool _hasDispatchedDeathTrigger = false;
  bool _hasStarted = false;
  bool _listens = false;
};
