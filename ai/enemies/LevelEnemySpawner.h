#pragma once
// A placed level object that stands for one enemy robot of a level. In play
// it spawns its robot once, when the level starts, through the enemy factory,
// and dresses it with the options the level designer set: difficulty group,
// team, armour, targeting, the wait for the player, trigger zones and
// sections. In the level editor it shows a preview robot under itself
// instead and keeps its difficulty group.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "levels/objects/InspectorOptions.h"
#include "levels/objects/LevelEditorFields.h"
#include "robots/ICharacterReference.h"

namespace engine {
class Template;
class Transform;
}  // namespace engine
class Character;
class FirstPersonMover;
class LevelEnemySpawnerStealthEnabler;
class LevelEditorAnimation;

class LevelEnemySpawner : public engine::Behaviour,
                          public IStringToggleList,
                          public IHasLevelEditorFields,
                          public ICharacterReference {
 public:
  int DifficultyGroupIndex = 0;
  // Comma-separated ids of the trigger zones that wake this enemy.
  std::string TriggerZones;
  // The kind of rider of a ridable robot (an enemy kind's value).
  int RiderType = 0;
  bool IsAlly = false;
  bool ApplyArmor = false;
  bool IgnoreForVictoryCount = false;
  bool DisableMindTransfers = false;
  bool DisableMindTransfersIfInactive = false;
  bool SharedAcrossDifficulties = false;
  bool DontSpawnForTwitchMode = false;
  // The AI waits until the player is this close; 0 or below: no wait.
  float DontMoveUntilPlayerRange = -1.0f;
  bool OnlyTargetPlayer = false;
  bool OnlyTargetPlayerAllies = false;
  // 0: no override; n > 0: favourite colour n - 1.
  int ColorOverride = 0;
  // Set on the spawner's template.
  bool SupportsColorOverride = false;
  bool ColorOverrideUsesMultiplayerStyle = true;
  const engine::Template* EnemyTemplate = nullptr;
  bool DisableInWorkshopLevels = false;

  VORNAK_LEVEL_EDITOR_FIELDS(LevelEnemySpawner)

  // The group index equals the given one, or the enemy is shared by all.
  bool IsPartOfDifficultyGroup(int groupIndex) const {
    return groupIndex == DifficultyGroupIndex || SharedAcrossDifficulties;
  }
  // Sets the group and stores it in the placed object, so that it is saved.
  void SetDifficultyGroupIndex(int groupIndex);

  // The spawned robot (or the editor's preview) and its humanoid controller.
  Character* GetCharacter() const override { return _enemyCharacter.get(); }
  FirstPersonMover* GetFirstPersonMover() const override { return _enemyFirstPersonMover.get(); }
  // Older name of the same query.
  FirstPersonMover* GetSpawnedFirstPersonMover() const { return GetFirstPersonMover(); }

  // Level animations: hold and release the robot's ability button, and end
  // the AI's wait for the player.
  void StartUsingAbility();
  void StopUsingAbility();
  void ClearRangeToStartMove();

  // Inspector: the trigger zones to choose from.
  std::vector<ToggleListOption> GetOptions(const std::string& fieldName) override;
  bool IsOptionSelected(const std::string& option, const std::string& fieldName) override;
  bool HasOptions(const std::string&) override { return true; }

  struct ControllerShape {
    engine::Vector3 Center;
    float Radius = 0.5f;
    float Height = 2.0f;
  };
  // The first character controller on the enemy template or beneath it (the
  // template is built once, asleep, to measure it).
  std::optional<ControllerShape> GetEnemyTemplateController() const;

  // The play-mode spawn (Start runs it; public for the level's own start-up).
  void SpawnInPlay();

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool isInEditorMode() const;
  void startInEditor();
  void buildPreview();
  void onPlayerAnimatorTookControlOfPlayer(Character* character);
  void onAnimationStarted(LevelEditorAnimation* animation);
  void onAnimationStopped(LevelEditorAnimation* animation);
  // Makes the robot a stealth enemy under the scene's stealth controller template.
  void attachStealthController(Character& robot, const LevelEnemySpawnerStealthEnabler& enabler);

  engine::Ref<engine::Transform> _enemyModel;
  engine::Ref<engine::Transform> _enemyTransform;
  engine::Ref<Character> _enemyCharacter;
  engine::Ref<FirstPersonMover> _enemyFirstPersonMover;
  bool _isHoldingUseAbilityButton = false;
  bool _startedInEditor = false;
  bool _listensToPlayerAnimator = false;
  // The animations moving this object now; while any runs the robot rides
  // along under it with its own movement off.
  std::vector<engine::Ref<LevelEditorAnimation>> _movingAnimations;
  engine::Ref<engine::Transform> _robotParentBeforeAnimation;
};
