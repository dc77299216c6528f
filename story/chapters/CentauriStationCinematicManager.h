#pragma once
// The space station at Alpha Centauri, where the humans are stored. The
// level whose progress trigger is the station brings the big throne TV into
// the arena, plays the emperor's station speech with the station in the sky,
// lets pillars carry enemies up and jetpack robots fly from a ship to the
// station; when that level ends, won or lost, the harvest of humans starts
// and the count of stored humans climbs in real time. The hideout's ending
// blows the station up, and after that it is gone for good.
//
// As with the emperor's arrival, the one-shot lift listeners of a station
// level go with the level when it is cleaned up or the story is reset.

#include <memory>
#include <vector>

#include "core/Singleton.h"
#include "core/util/TweenHash.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace engine {
class Material;
}
class Character;
class CentauriStationScene;
enum class MetagameProgress;

// One step of the harvest's speed.
struct HumanHarvestRate {
  float HumansPerSecond = 1.0f;
  // Once more humans than this are stored, the next rate applies; below 1
  // this rate is the last one.
  int TransitionRateAfter = 0;
};

class CentauriStationCinematicManager : public Singleton<CentauriStationCinematicManager> {
 public:
  // Set in the scene.
  // Its root carries a CentauriStationScene.
  engine::Template SceneTemplate;
  // The big TV above the arena (it has a TweenMover).
  engine::Ref<engine::Transform> ThroneTV;
  engine::Vector3 ThroneTVFallOffset{0.0f, 30.0f, 0.0f};
  TweenHash ThroneTVMoveHash;
  float JetpackBotSpawnTime = 5.0f;
  std::vector<HumanHarvestRate> HarvestRates;
  std::shared_ptr<engine::Material> CentauriTVMaterial;
  float PillarFirstMoveTime = 8.0f;
  float PillarSeenMoveTime = 3.0f;
  float PillarFirstMoveTimeJapanese = 10.0f;

  // Called once by the game flow while it initialises the scene's managers.
  void Initialize();
  void RefreshAlphaCentauriVisibility();
  void AnimateThroneTVIn();
  // Called from the hideout's animation.
  void ExplodeStation();
  bool IsHarvestingActive() const { return _isHarvestingActive; }

  CentauriStationScene* GetStationScene() const { return _centauriStationScene.get(); }
  bool IsWaitingForLift() const { return _isWaitingForLift; }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  template <class Visit>
  void visitListeners(Visit&& visit);
  void createSceneIfMissing();
  void refreshTV();
  void onLevelSpawnedWithProgressTrigger(MetagameProgress progress);
  void onStoryReset();
  void dropWaitingListeners();
  void onLiftPassedHalfway();
  void onLiftArrivedAtArena();
  void onStationSpeechFinished();
  void onStationLevelEnded();
  void startHarvest();
  void putEnemiesOnHold();
  void moveLevelPlatforms(float travelTime);
  void setEmperorSpeechAnimatorEnabled(bool enabled);
  void onThroneTVLanded();
  engine::Routine afterGameSeconds(float wait, void (CentauriStationCinematicManager::*then)());
  void beginSceneSpawning();

  engine::Ref<CentauriStationScene> _centauriStationScene;
  std::vector<engine::Ref<Character>> _enemyCharacters;
  int _harvestIndex = 0;
  bool _isHarvestingActive = false;
  float _lastHarvestTime = 0.0f;
  bool _hasAddedEventListeners = false;
  bool _isWaitingForLift = false;
  bool _isWaitingForHalfway = false;
  bool _isWaitingForSpeechEnd = false;
  engine::RoutineHandle _holdEnemiesRoutine;
  engine::RoutineHandle _spawnRoutine;
};
