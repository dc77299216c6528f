#pragma once
// The station scene in the sky over the arena: jetpack robots launched from
// a ship towards the station, in a quick first phase and slower afterwards,
// and the display of the humans stored by the harvest, which ends in the
// harvest-complete message and the station's explosion.

#include <string>
#include <vector>

#include "core/PooledTemplate.h"
#include "core/util/MinMaxRange.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

class CentauriStationScene : public engine::Behaviour {
 public:
  // States "Intro", "IdleFight", "HarvestInProgress", "Explode".
  engine::Ref<engine::Animator> Animator;
  // Instances carry a CentauriJetpackMover.
  PooledTemplate CentauriJetpackerTemplate;
  // Launch points, used in turn.
  std::vector<engine::Ref<engine::Transform>> JetpackSpawnPoints;
  // Destinations at the station, one drawn per robot.
  std::vector<engine::Ref<engine::Transform>> JetpackDestinationPoints;
  MinMaxRange TimeBetweenInitialJetpackSpawns{0.5f, 1.0f};
  MinMaxRange TimeBetweenJetpackSpawns{2.0f, 4.0f};
  float TimeToTransitionToSlowerSpawns = 10.0f;
  engine::Ref<engine::GameObject> HumansInStorageCanvas;
  engine::Ref<engine::Text> NumHumansStoredLabel;
  engine::Ref<engine::Text> NumHumansDescriptionLabel;
  engine::Ref<engine::Text> HarvestCompleteLabel;
  float WaitBeforeExplodingStation = 3.0f;

  // The station of our scene: its launch points under the ship, its
  // destinations at the station and the pool of jetpack robots.
  static engine::Template MakeTemplate();

  void BeginSpawningJetpackBots();
  void StopSpawningJetpackBots() { _nextJetpackSpawnTime = -1.0f; }
  void TransitionToHarvestInProgressIfNotAlreadyThere();
  void ExplodeStation();
  void PlayState(const char* state);

  bool IsSpawningJetpackBots() const { return _nextJetpackSpawnTime >= 0.0f; }
  int GetSpawnIndex() const { return _spawnIndex; }
  int GetNumLaunched() const { return _numLaunched; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void launchJetpackBot();
  engine::Routine explodeAfterWait();

  float _nextJetpackSpawnTime = -1.0f;
  float _timeToTransitionToSlowSpawning = 0.0f;
  int _spawnIndex = 0;
  int _numLaunched = 0;
  int _lastShownCount = -1;
  std::string _countText;
  bool _isShowingHarvestInProgress = false;
};
