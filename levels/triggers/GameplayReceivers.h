#pragma once
// The receivers through which a level acts on the game when one of its zones
// fires: kill robots, win or lose the challenge, play or stop music, shake
// the camera, set the skill points, load or unload another level, move the
// player's mind into the nearest robot or respawn the player, push robots
// and loose parts, and show a screen effect. Each names its zones in ActivationTriggers; its main action
// can also be called from a level animation.

#include <string>

#include "engine/core/Ref.h"

#include "levels/objects/InspectorOptions.h"
#include "levels/objects/LevelEditorFields.h"
#include "levels/triggers/SimpleTriggerReceiver.h"

namespace engine {
class BoxCollider;
class Template;
}  // namespace engine

class GarbageCleanArea : public SimpleTriggerReceiver {
 public:
  float CleanupEfficiency = 1.0f;
  bool OnlyInsideBox = false;
  bool DestroyWhenOutOfSight = false;
  // The volume (set on the template); its object is switched on only while cleaning.
  engine::Ref<engine::BoxCollider> BoxCollider;

  // Removes (or marks for removal out of sight) each loose piece that is
  // garbage now, with the chance CleanupEfficiency, inside the box if asked.
  void CleanUpGarbage();
  VORNAK_LEVEL_EDITOR_FIELDS(GarbageCleanArea)

 protected:
  void activateFromTrigger() override { CleanUpGarbage(); }
};

class KillAllRobots : public SimpleTriggerReceiver {
 public:
  bool KillEnemies = false;
  bool KillAllies = false;
  bool KillClones = false;
  bool KillPlayers = false;
  bool IgnoreAIDisabledBots = false;
  bool ExplodeTargets = false;

  // Server only: kills (or explodes) every living robot the flags name.
  void KillThem();
  VORNAK_LEVEL_EDITOR_FIELDS(KillAllRobots)

 protected:
  void activateFromTrigger() override { KillThem(); }
};

class LevelEditorLoseChallenge : public SimpleTriggerReceiver {
 public:
  // Server only, in an adventure level or a challenge; at most once per object.
  void LoseChallenge();
  VORNAK_LEVEL_EDITOR_FIELDS(LevelEditorLoseChallenge)

 protected:
  void activateFromTrigger() override { LoseChallenge(); }

 private:
  bool _hasActivated = false;
};

class LevelEditorWinChallenge : public SimpleTriggerReceiver {
 public:
  // Server only, in an adventure level or a challenge whose round is not won;
  // at most once per object.
  void WinChallenge();
  VORNAK_LEVEL_EDITOR_FIELDS(LevelEditorWinChallenge)

 protected:
  void activateFromTrigger() override { WinChallenge(); }

 private:
  bool _hasActivated = false;
};

class LevelEditorPlayMusic : public SimpleTriggerReceiver, public IDropdownOptions {
 public:
  std::string MusicTrack;
  bool LoopMusic = true;
  float FadeInDuration = 0.0f;
  float FadeOutDuration = 0.0f;

  void PlayMusic();
  void FadeOutMusic();
  void StopAllMusic();
  void TestMusic() { PlayMusic(); }
  void StopMusic() { StopAllMusic(); }

  DropdownOptionList GetDropdownOptions(const std::string& fieldName) override;
  bool ShouldShowDropdownOptions(const std::string& fieldName) override { return fieldName == "MusicTrack"; }
  bool HasDropDownForValue(const std::string& fieldName) override { return fieldName == "MusicTrack"; }
  VORNAK_LEVEL_EDITOR_FIELDS(LevelEditorPlayMusic)

 protected:
  void activateFromTrigger() override { PlayMusic(); }
};

class LevelEditorScreenShaker : public SimpleTriggerReceiver {
 public:
  float ShakeAmount = 0.1f;
  float ShakeDuration = 0.3f;

  void ShakeScreen();
  VORNAK_LEVEL_EDITOR_FIELDS(LevelEditorScreenShaker)

 protected:
  void activateFromTrigger() override { ShakeScreen(); }
};

class LevelEditorSkillPointSetter : public SimpleTriggerReceiver {
 public:
  int SkillPoints = 0;
  bool IsAddition = false;

  // In an adventure level or a challenge: the available skill points become
  // SkillPoints (or grow by it), never below 0.
  void SetSkillPoints();
  VORNAK_LEVEL_EDITOR_FIELDS(LevelEditorSkillPointSetter)

 protected:
  void activateFromTrigger() override { SetSkillPoints(); }
};

class LevelEditorBaseTrigger;

// Loads another level (current, or beside the current one) once, or every
// time with AllowRepeatedLoading; fires the LevelLoaderFinishedTrigger on the
// same object when the level is there.
class LevelLoader : public SimpleTriggerReceiver {
 public:
  std::string LevelID;
  bool SetAsCurrent = true;
  bool AllowRepeatedLoading = false;

  void LoadLevel();
  // The level id of a LevelID text: in an adventure level the picker's
  // "name||SEP||id" form gives its id (white space removed); otherwise the
  // text as it is.
  static std::string ResolveLevelID(const std::string& levelID);
  VORNAK_LEVEL_EDITOR_FIELDS(LevelLoader)

 protected:
  void Awake() override;
  void activateFromTrigger() override { LoadLevel(); }

 private:
  void onLevelLoaded();
  bool _hasActivated = false;
  engine::Ref<LevelEditorBaseTrigger> _loadedTrigger;
};

// Unloads, once: the robots but the main player, the garbage (by its flags),
// and the level roots waiting for destruction.
class LevelUnloader : public SimpleTriggerReceiver {
 public:
  bool UnloadEnemies = false;
  bool CleanUpGarbage = false;

  void UnloadLevel();
  VORNAK_LEVEL_EDITOR_FIELDS(LevelUnloader)

 protected:
  void activateFromTrigger() override { UnloadLevel(); }

 private:
  bool _hasActivated = false;
};

// Moves the player's (or the story ally's) mind into the nearest enemy that
// can take it, hands the player role over in a cutscene, keeps or restores
// the mind-transfer snapshot, or respawns the player here.
class MindTransferIntoClosestCharacter : public SimpleTriggerReceiver {
 public:
  // Set on the template; not in the level editor.
  bool IsForStoryModeAlly = false;

  void StartMindTransfer();
  void ReassignMainPlayerInCutscene();
  void SaveCurrentEnemyTypesToSnapshot();
  void RestoreCurrentEnemyTypesToSnapshot();
  void RespawnPlayerHere();
  VORNAK_LEVEL_EDITOR_FIELDS(MindTransferIntoClosestCharacter)

 protected:
  void activateFromTrigger() override { StartMindTransfer(); }
};

class UIVFXSpawner : public SimpleTriggerReceiver {
 public:
  float ScaleMultiplier = 1.0f;
  // The screen effect (set on the template).
  const engine::Template* UITemplate = nullptr;

  // Shows the effect over this object, at most once per 0.2 s.
  void SpawnVFX();
  void TestVFX() { SpawnVFX(); }
  VORNAK_LEVEL_EDITOR_FIELDS(UIVFXSpawner)

 protected:
  void activateFromTrigger() override { SpawnVFX(); }

 private:
  float _lastTimeSpawned = -1.0f;
};

class WorldImpactCharacterPusher : public SimpleTriggerReceiver {
 public:
  float VelocityToAdd = 0.0f;

  // Adds VelocityToAdd along this object's forward to every living robot and
  // every loose piece that is garbage now.
  void pushAllActiveCharacters();
  VORNAK_LEVEL_EDITOR_FIELDS(WorldImpactCharacterPusher)

 protected:
  void activateFromTrigger() override { pushAllActiveCharacters(); }
};
