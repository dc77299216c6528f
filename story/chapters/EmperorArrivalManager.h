#pragma once
// The emperor's arrival, the first story event, and his throne afterwards.
// In the story level whose progress trigger is the emperor's arrival, his
// section above the arena reveals itself when the lift arrives, he falls into
// the arena, lands, speaks while the level's enemies fly down from his
// cruiser's hangar and then takes his throne; from then on he sits there in
// every level and mode that allows it. The manager also owns the throne poses
// of later speeches and the cruiser hanging over the arena.
//
// The one-shot listeners of a waiting arrival are dropped when the level is
// cleaned up or the story is reset, so a lift arriving in some later level
// plays no arrival.

#include <vector>

#include "core/Singleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

namespace engine {
class Animator;
}
class Character;
class CharacterModel;
enum class MetagameProgress;

class EmperorArrivalManager : public Singleton<EmperorArrivalManager> {
 public:
  // Set in the scene.
  // The section above the arena: throne, emperor model and their animation.
  engine::Ref<engine::GameObject> EmperorSectionObject;
  // States "Revealed", "Reveal", "ThroneEnter", "ThroneBack", "ThroneBackToFront".
  engine::Ref<engine::Animator> EmperorSectionAnimator;
  // Upper body and legs play "Falling", "Land", "SitDown", "StandUp".
  engine::Ref<CharacterModel> EmperorCharacterModel;
  engine::Ref<engine::Transform> BattleCruiserHangarSpawnPoint;
  engine::Ref<engine::GameObject> BattleCruiserObject;
  float EnemyFallDuration = 2.0f;
  engine::Ref<engine::Transform> SpiderMoveWayPoint;
  engine::Template SmallLandingVFXTemplate;
  engine::Template BigLandingVFXTemplate;

  // Called once by the game flow while it initialises the scene's managers.
  void Initialize();
  void SetBattleCruiserVisible(bool visible);
  // The pose of a speech from the throne (it plays no speech itself).
  void PlayGenericSpeechSequence();
  // Back to the seated pose.
  void StopGenericSpeechSequence();

  // Hooks of the section's animation.
  void OnEmperorStartedFalling();
  void OnEmperorLanded();

  // The arrival waits for the lift.
  bool IsWaitingForLift() const { return _isWaitingForLift; }
  // The enemies hidden for the arrival (empty until they are hidden).
  const std::vector<engine::Ref<Character>>& GetHiddenEnemyCharacters() const { return _hiddenEnemyCharacters; }

 protected:
  void OnDestroy() override;

 private:
  template <class Visit>
  void visitListeners(Visit&& visit);
  void refreshEmperorVisibility();
  void onLevelSpawnedWithProgressTrigger(MetagameProgress progress);
  void onStoryOrLevelReset();
  void onGameRestarted();
  void dropWaitingListeners();
  void onLiftArrivedAtArena();
  void hideEnemies();
  void onLastSentenceStarted();
  void onSpeechFinished();
  void startEnemiesFall();
  engine::Routine enemiesLandRoutine();
  void showLandingEffects();
  void activateEnemies();
  void setEmperorSpeechAnimatorEnabled(bool enabled);
  void playSection(const char* state);
  void playModel(const char* state);
  engine::Routine hideEnemiesAfter(float wait);

  std::vector<engine::Ref<Character>> _hiddenEnemyCharacters;
  bool _haveHiddenEnemies = false;
  bool _hasAddedEventListeners = false;
  bool _isWaitingForLift = false;
  bool _isWaitingForSpeech = false;
  // The start or restart of the run whose level spawn set the arrival
  // waiting (0: a spawn of no restart, such as the next level's).
  unsigned _armedByLevelRestart = 0;
  engine::RoutineHandle _hideEnemiesRoutine;
};

// The two hooks of the section's animation: the moment the emperor leaves the
// throne area and the moment he touches the arena floor.
class EmperorSectionAnimationCallbacks : public engine::Behaviour {
 public:
  EmperorSectionAnimationCallbacks();
  void OnEmperorStartedFalling();
  void OnEmperorLanded();
};
