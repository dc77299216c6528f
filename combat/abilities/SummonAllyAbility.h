#pragma once
// Summoning an ally: construction cubes gather and orbit near the owner; the
// server then spawns the new robot far away, moves it in front of the owner
// and hides its voxels; the cubes fly to the hidden body parts and put the
// voxels back from the bottom up, and when all are back the server switches
// the robot's AI on. Every peer where the ability is in use plays the
// assembly on its own clock.
#include <vector>

#include "combat/abilities/Ability.h"
#include "core/persistence/records/EnemyType.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class ConstructionCube;
class SummonAllyUpgrade;
class VoxelVolumeConstructor;

class SummonAllyAbility : public Ability {
 public:
  std::vector<EnemyType> NormalEnemyTypes;
  std::vector<EnemyType> HardEnemyTypes;
  std::vector<EnemyType> InsaneEnemyTypes;
  std::vector<EnemyType> UraniumEnemyTypes;
  float ConstructionTime = 3.0f;
  int NumConstructionCubesToSpawn = 8;
  int VoxelsSpawnedPerCube = 20;
  float SpawnLightIntensityPerActiveObject = 0.3f;
  engine::Vector3 CubeSpawnOffset{0.5f, 0.5f, 0.5f};
  float TimeToWarmUpCubes = 1.5f;
  bool RestrictByGlobalEnemyTypeCount = false;
  EnemyType GlobalEnemyType = EnemyType::None;

  void Initialize(AbilityUpgrade* abilityUpgrade, FirstPersonMover* owner) override;
  void TryActivateAbility(int serverFrame) override;
  void OnStartedUsingAbility(int serverFrame) override;
  void OnStoppedUsingAbility() override;
  void OnOwnerKicked() override { abort(); }
  using Ability::ExecuteCommand;
  void ExecuteCommand(const AbilityCommand& command) override;
  void SetCharacterBeingSummoned(FirstPersonMover* summonedCharacter);
  void OnConstructionCubeDestroyed(ConstructionCube* cube);

  // The list the summoned kind is drawn from in the current mode.
  const std::vector<EnemyType>& GetEnemyTypesToSummonFrom() const;
  // Where a robot summoned in front of the owner stands, for a ray of length
  // 5 from `from` along `forward` (a hit at `hitDistance`, or none).
  static engine::Vector3 GetPlacement(const engine::Vector3& abilityPosition, const engine::Vector3& forward, bool hit,
                                      const engine::Vector3& hitPoint, float hitDistance, float collisionRadius);
  FirstPersonMover* GetObjectUnderConstruction() const { return _objectUnderConstruction.get(); }
  const std::vector<engine::Ref<FirstPersonMover>>& GetCharactersSpawned() const { return _charactersSpawned; }
  int GetNumIdleCubes() const { return static_cast<int>(_idleCubes.size()); }
  int GetNumActiveCubes() const { return static_cast<int>(_activeCubes.size()); }
  int GetNumConstructors() const { return static_cast<int>(_constructors.size()); }

 protected:
  void FixedUpdate() override;

  void abort();
  void cleanUp();
  bool isConstructionInProgress() const;
  int countLivingSummoned() const;
  void placeSummonedRobot();
  void onOwnerDied() { abort(); }
  // The constructor with unclaimed voxels whose next batch lies lowest.
  VoxelVolumeConstructor* lowestConstructor() const;
  ConstructionCube* takeCube();

  engine::Ref<SummonAllyUpgrade> _upgrade;
  float _timeToStartConstruction = 0.0f;
  float _timeToSpawnCube = 0.0f;
  float _timeToInitializeConstructors = 0.0f;
  float _constructionCubeInitialSpawnInterval = 0.0f;
  std::vector<engine::Ref<ConstructionCube>> _idleCubes;
  std::vector<engine::Ref<ConstructionCube>> _activeCubes;
  std::vector<engine::Ref<VoxelVolumeConstructor>> _constructors;
  engine::Ref<FirstPersonMover> _objectUnderConstruction;
  float _voxelsToSpawnPerSecond = -1.0f;
  int _bonusVoxelsFromLastFrame = 0;
  std::vector<engine::Ref<FirstPersonMover>> _charactersSpawned;
  bool _shouldDisableMindTransfers = false;
  bool _hasInitializedConstructors = false;
};
