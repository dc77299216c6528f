#pragma once
// Checkpoints of levels built in the level editor: a zone that, when one of
// the zones it listens to fires, saves into the current game data where the
// next spawn starts (its id, and the sections to show), and that restores
// that state and fires its own zone around the player's respawn there. A
// story checkpoint is taken when it becomes enabled (its section shown) in
// chapter 4 and restores the robot type, the transfers left and its
// sections. The checkpoint computer is the terminal in the world that shows
// the takeover.

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "levels/objects/InspectorOptions.h"
#include "levels/triggers/ITriggerActivationReceiver.h"
#include "levels/triggers/LevelEditorBaseTrigger.h"
#include "levels/triggers/SimpleTriggerReceiver.h"

namespace engine {
class Template;
class Transform;
}  // namespace engine

class AdventureCheckPoint : public LevelEditorBaseTrigger,
                            public ITriggerActivationReceiver,
                            public IStringToggleList,
                            public IDropdownOptions,
                            public ICustomHideFields {
 public:
  std::string CheckPointID;
  bool RespawnToCurrentSections = false;
  bool RespawnToCheckpointsSections = false;
  std::string ActivationTriggers;
  bool OverrideCharacterModel = false;
  int CharacterModel = 0;
  // 0: the default colour; n above 0: favourite colour n - 1.
  int Color = 0;

  void ActivateFromTrigger(const std::string& /*zoneID*/) override { SaveCheckPointData(); }
  int GetTriggerPriority() override { return 0; }
  // Stores this checkpoint (and, by the section flags, the sections to show)
  // into the current game data.
  void SaveCheckPointData();
  // Before the player is spawned here: restores the saved state.
  void OnPlayerAboutToSpawn();
  // After the spawn: fires this checkpoint's zone at the end of the frame.
  void OnPlayerSpawned();
  // The robot model stored for the respawn.
  const engine::Template* GetCharacterModel() const;

  std::vector<ToggleListOption> GetOptions(const std::string& fieldName) override;
  bool IsOptionSelected(const std::string& option, const std::string& fieldName) override;
  bool HasOptions(const std::string& fieldName) override { return fieldName == "ActivationTriggers"; }
  DropdownOptionList GetDropdownOptions(const std::string& fieldName) override;
  bool ShouldShowDropdownOptions(const std::string& fieldName) override { return hasDropdown(fieldName); }
  bool HasDropDownForValue(const std::string& fieldName) override { return hasDropdown(fieldName); }
  bool ShouldHideField(const std::string& fieldName) override {
    return hasDropdown(fieldName) && !OverrideCharacterModel;
  }
  VORNAK_LEVEL_EDITOR_FIELDS(AdventureCheckPoint)

 protected:
  void Start() override;

 private:
  static bool hasDropdown(const std::string& fieldName) {
    return fieldName == "CharacterModel" || fieldName == "Color";
  }
};

class FirstPersonMover;

class StoryCheckpoint : public LevelEditorBaseTrigger {
 public:
  bool IsFirstCheckpoint = false;
  bool PreserveEnemyTypeAndTransferCount = false;
  bool DontSpawnPlayer = false;
  bool SpawnStoryAlly = false;
  bool MindTransferToNearestEnemy = false;
  bool RestoreTransferTypeFromSnapshot = false;

  // Before the player is spawned here: armour cleared, robot type and
  // transfers (or the snapshot) restored, the checkpoint's sections shown.
  void OnPlayerAboutToSpawn();
  // After the spawn: fires this checkpoint's zone at the end of the frame.
  void OnPlayerSpawned();
  // Instead of a spawn: half a second later the player's mind enters the
  // nearest living enemy that can take it, once that robot is initialised.
  void TriggerMindTransferToNearestEnemy();
  VORNAK_LEVEL_EDITOR_FIELDS(StoryCheckpoint)

 protected:
  void OnEnable() override;

 private:
  engine::Routine mindTransferToNearestEnemy();
};

// Runs after a respawn at a checkpoint: fires its zone once the frame ends.
engine::Routine FireCheckpointZoneAtEndOfFrame(engine::Ref<LevelEditorBaseTrigger> zone);

class CheckpointComputer : public SimpleTriggerReceiver {
 public:
  // Set on the template.
  const engine::Template* UITemplate = nullptr;
  engine::Ref<engine::Transform> VFXSpawnPosition;
  int TransferValueToSet = 0;
  std::string CheckpointSpeech;

  // Only for a computer that was hidden once: the takeover and its effect.
  void PlayHackingAnimation();
  // Called from the computer's own clips.
  void ResetTransferCount();
  void PlayHackingSound();
  void PlayTakeOverSound();
  void PlaySpeech();
  bool HasBeenDisabled() const { return _hasBeenDisabled; }

  bool HasOptions(const std::string& fieldName) override { return fieldName != "CheckpointSpeech"; }
  VORNAK_LEVEL_EDITOR_FIELDS(CheckpointComputer)

 protected:
  void OnEnable() override;
  void OnDisable() override { _hasBeenDisabled = true; }
  void activateFromTrigger() override { PlayHackingAnimation(); }

 private:
  void playState(const char* state);
  bool _hasBeenDisabled = false;
};
