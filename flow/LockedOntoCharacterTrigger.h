#pragma once
// A tutorial zone that fires when the player firmly locks on (a lock he chose,
// not an automatic one that breaks out of range) to a robot that has entered
// its volume at some point. Only the server fires it.

#include <vector>

#include "engine/core/Ref.h"
#include "levels/triggers/LevelEditorBaseTrigger.h"

class AutoAimController;
class Character;

namespace engine {
class Collider;
}

namespace Performance::Tutorial {

class LockedOntoCharacterTrigger : public LevelEditorBaseTrigger {
 public:
  // The robots that have entered the volume (never shrinks).
  const std::vector<engine::Ref<Character>>& MonitoringCharacters() const { return _monitoringCharacters; }

  VORNAK_LEVEL_EDITOR_FIELDS(LockedOntoCharacterTrigger)

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void onLockedTargetChanged(AutoAimController* aim);
  bool isMonitoring(const Character* character) const;

  std::vector<engine::Ref<Character>> _monitoringCharacters;
  bool _hasStarted = false;
  bool _listensToLockChanges = false;
};

}  // namespace Performance::Tutorial
