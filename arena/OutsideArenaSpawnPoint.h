#pragma once
// A place outside the arena where the story's escaped humans are built and
// rebuilt, in levels that hide the arena. The level manager picks the first
// spawn place among these by the two human flags; zones named in
// RespawnAllyTriggers bring back a missing ally here. Its construction
// sequence launches a finished robot out of the scaffolding with a push.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "levels/objects/InspectorOptions.h"
#include "levels/objects/LevelEditorFields.h"
#include "levels/triggers/ITriggerActivationReceiver.h"

class ConstructionProps;
class FirstPersonMover;

class OutsideArenaSpawnPoint : public engine::Behaviour,
                               public ITriggerActivationReceiver,
                               public IStringToggleList,
                               public IHasLevelEditorFields {
 public:
  bool IsFirstEscapedHuman = false;
  bool IsSecondEscapedHuman = false;
  std::string RespawnAllyTriggers;
  // Never used for a first spawn (only for later ones the level arranges).
  bool DisableForInitialSpawning = false;
  engine::Ref<engine::Transform> SpawnPoint;
  const engine::Template* CharacterModelOverride = nullptr;
  engine::Ref<engine::GameObject> ConstructionProps;
  engine::Ref<engine::ParticleSystem> PushVFX;

  // The waits of the construction sequence (game time): building, then the push.
  static constexpr float kConstructionSeconds = 6.4f;
  static constexpr float kPushSeconds = 0.1f;
  static constexpr float kPushEffectSeconds = 0.7f;
  static constexpr float kLaunchSpeed = 10.0f;

  void ActivateFromTrigger(const std::string& zoneID) override;
  int GetTriggerPriority() override { return 0; }
  std::vector<ToggleListOption> GetOptions(const std::string& fieldName) override;
  bool IsOptionSelected(const std::string& option, const std::string& fieldName) override;
  bool HasOptions(const std::string& fieldName) override { return true; }

  // Run once the robot stands in its construction pose and the scaffolding
  // is hidden; the props argument is not used.
  engine::Routine PlayBusinessConstructionSequence(FirstPersonMover* robot, ::ConstructionProps* props);
  void PlayPushVFX();
  void DisablePushVFX();

  VORNAK_LEVEL_EDITOR_FIELDS(OutsideArenaSpawnPoint)

 protected:
  void Start() override;

 private:
  void stopPushEmission();
};
