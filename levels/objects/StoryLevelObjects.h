#pragma once
// The small level behaviours through which story chapters and player-made
// levels drive cutscenes, story progress and special states: each is a placed
// object whose operations a level animation calls at a chosen moment, or that
// a trigger zone activates.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "levels/objects/InspectorOptions.h"
#include "levels/objects/LevelEditorFields.h"
#include "levels/triggers/ITriggerActivationReceiver.h"

// Where the clones of an adventure level appear, in SpawnOrder.
class AdventureCloneSpawnPoint : public engine::Behaviour, public IHasLevelEditorFields {
 public:
  std::int32_t SpawnOrder = 0;
  // Ascending by SpawnOrder: -1, 0 or 1.
  static int CompareBySpawnOrder(const AdventureCloneSpawnPoint* x, const AdventureCloneSpawnPoint* y);
  // The active spawn points of the scene, lowest SpawnOrder first.
  static std::vector<AdventureCloneSpawnPoint*> GetSortedActiveSpawnPoints();
  VORNAK_LEVEL_EDITOR_FIELDS(AdventureCloneSpawnPoint)
};

// Sets story progress from an animation.
class AnimatedMetagameSetter : public engine::Behaviour, public IHasLevelEditorFields {
 public:
  // Sets P8_SpawnedInBattleCruiser (the name is kept as levels call it).
  void Set9_ArrivedInBattlecruiser();
  void Set11_StartedSpaceCombat();
  void Set12_DefeatedStoryMode();
  VORNAK_LEVEL_EDITOR_FIELDS(AnimatedMetagameSetter)
};

// Enters and leaves a cutscene: the cutscene flag and the player's HUD.
class CutsceneMarker : public engine::Behaviour, public IHasLevelEditorFields {
 public:
  void EnterCutscene();
  void ExitCutscene();
  VORNAK_LEVEL_EDITOR_FIELDS(CutsceneMarker)
};

// Rolls the credits at the end of the story (story chapter 5 only).
class LevelEditorShowCredits : public engine::Behaviour, public IHasLevelEditorFields {
 public:
  void ShowCredits();
  VORNAK_LEVEL_EDITOR_FIELDS(LevelEditorShowCredits)
};

// Turns the player's view to this object when one of its zones fires (or an
// animation asks): a pan of the camera and back, or an instant turn.
class PlayerLookAtTarget : public engine::Behaviour,
                           public ITriggerActivationReceiver,
                           public IStringToggleList,
                           public IHasLevelEditorFields {
 public:
  std::string ActivationTrigger;
  float TimeBeforePanBack = 1.0f;
  bool InstantlySnapFacing = false;
  bool DisablePlayerInput = true;

  void ActivateFromTrigger(const std::string& zoneID) override;
  int GetTriggerPriority() override { return 0; }
  void TriggerFromAnimation() { ActivateFromTrigger(""); }
  std::vector<ToggleListOption> GetOptions(const std::string& fieldName) override;
  bool IsOptionSelected(const std::string& option, const std::string& fieldName) override;
  bool HasOptions(const std::string&) override { return true; }
  VORNAK_LEVEL_EDITOR_FIELDS(PlayerLookAtTarget)

 protected:
  void Start() override;
};

// The end of story chapter 4: progress and the chapter's end panel.
class SetChapter4Completed : public engine::Behaviour, public IHasLevelEditorFields {
 public:
  void SetChapterCompleted();
  void ShowUIMenu();
  VORNAK_LEVEL_EDITOR_FIELDS(SetChapter4Completed)
};

// Sets the player's remaining consciousness transfers from an animation.
class SetConsciousnessTransferCountFromAnimation : public engine::Behaviour, public IHasLevelEditorFields {
 public:
  std::int32_t ValueToSet = 0;
  void SetTheValue();
  VORNAK_LEVEL_EDITOR_FIELDS(SetConsciousnessTransferCountFromAnimation)
};

// A space walk: no gravity for loose bodies, mag boots on every living
// humanoid robot, severed parts optionally at rest. Story mode only.
class SpacewalkActivator : public engine::Behaviour, public IHasLevelEditorFields {
 public:
  static constexpr float SLOW_DOWN_AMOUNT = 1.0f;
  bool CancelBodyPartImpactVelocity = false;

  void Activate();
  void Deactivate();
  bool IsActive() const { return _hasActivated; }
  VORNAK_LEVEL_EDITOR_FIELDS(SpacewalkActivator)

 protected:
  void OnDisable() override { Deactivate(); }
  void OnDestroy() override { Deactivate(); }

 private:
  bool _hasActivated = false;
};
