/*
 * Builds an allied robot out of flying cubes, in stages driven by two loops. Activation pays and
 * starts a warm-up in which FixedUpdate gathers idle cubes around the owner. When that time is up,
 * ExecuteCommand on the server spawns the robot far away and soon moves it in front of the owner.
 * FixedUpdate then hides its body volumes and sends cubes to fill them from the bottom up. Once no
 * voxel is left to spawn, the server wakes the robot's AI and ends the use, and the helpers are
 * removed.
 */
#include "combat/abilities/SummonAllyAbility.h"

#include <algorithm>
#include <cmath>

#include "ai/enemies/EnemyFactory.h"
#include "ai/enemies/PlayerAllyManager.h"
#include "combat/melee/AttackManager.h"
#include "combat/upgrades/UpgradeDescription.h"
#include "core/DelegateScheduler.h"
#include "core/PhysicsManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/net/NetSession.h"
#include "engine/physics/Physics.h"
#include "engine/render/Light.h"
#include "flow/GameModeManager.h"
#include "flow/progression/EndlessModeManager.h"
#include "robots/CharacterModel.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "story/cutscenes/ConstructionCube.h"
#include "story/cutscenes/VoxelVolumeConstructor.h"
#include "ui/settings/SettingsManager.h"
#include "voxels/Volume.h"
#include "voxels/bodyparts/MechBodyPart.h"

namespace {
constexpr float kSpawnFarAway = 2000.0f;
// Used for two separate waits: before the spawned robot is moved into place, and before its
// volumes are hidden.
constexpr float kPlacementDelay = 0.1f;
constexpr float kPlacementRayLength = 5.0f;
}  // namespace

void SummonAllyAbility::Initialize(AbilityUpgrade* abilityUpgrade, FirstPersonMover* owner) {
  Ability::Initialize(abilityUpgrade, owner);
  // An upgrade of another type gives null here, which makes the limit in TryActivateAbility 0 and
  // so refuses every summon.
  _upgrade = dynamic_cast<SummonAllyUpgrade*>(abilityUpgrade);
  _idleCubes.clear();
  _activeCubes.clear();
  _constructors.clear();
  _charactersSpawned.clear();
  if (owner != nullptr) owner->AddDeathListener(engine::Delegate<void()>::Bind(this, &SummonAllyAbility::onOwnerDied));
}

// False during the warm-up, when no constructors exist yet. Destroyed constructors count as
// finished, so they cannot block the next summon.
bool SummonAllyAbility::isConstructionInProgress() const {
  if (_constructors.empty() || !_objectUnderConstruction) return false;
  return std::any_of(_constructors.begin(), _constructors.end(),
                     [](const engine::Ref<VoxelVolumeConstructor>& c) { return c && c->HasUnspawnedVoxels(); });
}

// Dead or removed robots stay in the list but are not counted, so each loss frees a place for a
// new summon.
int SummonAllyAbility::countLivingSummoned() const {
  return static_cast<int>(
      std::count_if(_charactersSpawned.begin(), _charactersSpawned.end(),
                    [](const engine::Ref<FirstPersonMover>& robot) { return robot && robot->IsAttachedAndAlive(); }));
}

void SummonAllyAbility::TryActivateAbility(int serverFrame) {
  FirstPersonMover* owner = _owner.get();
  if (owner == nullptr || owner->IsOnFloorFromKick() || isConstructionInProgress()) return;
  const SummonAllyUpgrade* upgrade = _upgrade.get();
  const int maxEnemies = upgrade != nullptr ? upgrade->MaxEnemies : 0;
  // Both limits come before the payment: a refused summon costs nothing.
  if (countLivingSummoned() >= maxEnemies) return;
  // The second limit also counts allies this ability did not summon. With MaxEnemies at 3, an
  // owner with one living summon is still refused if its side already has three robots of
  // GlobalEnemyType.
  if (RestrictByGlobalEnemyTypeCount) {
    const CharacterTracker* tracker = CharacterTracker::Instance();
    if (tracker != nullptr && tracker->GetAlliedCharacterCount(owner, GlobalEnemyType) >= maxEnemies) return;
  }
  if (!payEnergy(upgrade != nullptr ? upgrade->EnergyCost : 0.0f)) return;
  SetIsUsingAbility(true, serverFrame);
}

void SummonAllyAbility::OnStartedUsingAbility(int) {
  engine::Debug::Log("SummonAlly OnStartedUsingAbility!");
  // Clears what an unfinished summon left behind. A completed robot is not at risk, because
  // cleanUp has already dropped the reference to it.
  abort();
  const float now = engine::Time::time();
  // A negative rate keeps cubes from being launched until the constructors are set up and the real
  // rate is known.
  _voxelsToSpawnPerSecond = -1.0f;
  _timeToStartConstruction = now + TimeToWarmUpCubes;
  // Spreads the cubes evenly over the warm-up: 2 s for 20 cubes gives one every 0.1 s, the first
  // after 0.1 s. A count of zero would divide by zero, hence the test.
  _constructionCubeInitialSpawnInterval =
      NumConstructionCubesToSpawn > 0 ? TimeToWarmUpCubes / static_cast<float>(NumConstructionCubesToSpawn) : 0.0f;
  _timeToSpawnCube = now + _constructionCubeInitialSpawnInterval;
  _bonusVoxelsFromLastFrame = 0;
  _hasInitializedConstructors = false;
  // Zero means that the wait for the constructors has not been scheduled yet.
  _timeToInitializeConstructors = 0.0f;
  FirstPersonMover* owner = _owner.get();
  if (owner == nullptr) return;
  if (CharacterModel* model = owner->GetCharacterModel()) {
    if (engine::Light* light = model->SummonSpawnLight.get()) light->SetEnabled(true);
    model->PlayUpper("SummonAlly_Windup", 0.0f);
    model->SetUpperBool("IsSummoningAlly", true);
  }
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio != nullptr && library != nullptr)
    audio->PlayClipAtPosition(library->SummonAllyStart, owner->transform()->position());
}

void SummonAllyAbility::OnStoppedUsingAbility() {
  FirstPersonMover* owner = _owner.get();
  if (owner != nullptr && owner->IsAttachedAndAlive()) {
    if (CharacterModel* model = owner->GetCharacterModel()) {
      model->SetUpperBool("IsSummoningAlly", false);
      if (engine::Light* light = model->SummonSpawnLight.get()) light->SetEnabled(false);
    }
  }
  // Runs even when the owner is dead, so idle cubes go back to the pool in any case. Cubes already
  // in flight are left to finish.
  for (const engine::Ref<ConstructionCube>& cube : _idleCubes)
    if (cube) cube->DisableAndReturnToPool();
  _idleCubes.clear();
}

void SummonAllyAbility::SetCharacterBeingSummoned(FirstPersonMover* summonedCharacter) {
  if (summonedCharacter == nullptr) return;
  engine::Debug::Log("SetCharacterBeingSummoned " + summonedCharacter->gameObject()->name());
  _objectUnderConstruction = summonedCharacter;
}

// Takes a cube out of the count that feeds the light's intensity; a cube that is not listed is
// ignored.
void SummonAllyAbility::OnConstructionCubeDestroyed(ConstructionCube* cube) {
  const auto it = std::find_if(_activeCubes.begin(), _activeCubes.end(),
                               [cube](const engine::Ref<ConstructionCube>& c) { return c.get() == cube; });
  if (it != _activeCubes.end()) _activeCubes.erase(it);
}

// The result refers to one of this ability's own lists, so it must not outlive the ability. Story
// mode goes by the difficulty setting, endless levels by the current tier; without a manager to
// ask, the normal list is used.
const std::vector<EnemyType>& SummonAllyAbility::GetEnemyTypesToSummonFrom() const {
  if (GameModeManager::CurrentMode() == GameMode::Story) {
    const SettingsManager* settings = SettingsManager::Instance();
    const DifficultyLevel level = settings != nullptr ? settings->GetStoryDifficultyLevel() : DifficultyLevel::Normal;
    if (level == DifficultyLevel::Hard) return HardEnemyTypes;
    if (level == DifficultyLevel::Insane) return InsaneEnemyTypes;
    return NormalEnemyTypes;
  }
  if (GameModeManager::UsesEndlessModeLevels() || GameModeManager::UsesEndlessLevelEditorPlaytestLevel()) {
    const EndlessModeManager* endless = EndlessModeManager::Instance();
    switch (endless != nullptr ? endless->GetCurrentDifficultyTier() : DifficultyTier::None) {
      case DifficultyTier::Gold:
      case DifficultyTier::Diamond: return HardEnemyTypes;
      case DifficultyTier::Titanium:
      case DifficultyTier::Uranium: return InsaneEnemyTypes;
      case DifficultyTier::Insanium: return UraniumEnemyTypes;
      default: return NormalEnemyTypes;
    }
  }
  return NormalEnemyTypes;
}

engine::Vector3 SummonAllyAbility::GetPlacement(const engine::Vector3& abilityPosition, const engine::Vector3& forward,
                                                bool hit, const engine::Vector3& hitPoint, float hitDistance,
                                                float collisionRadius) {
  // Steps back from the wall by the robot's radius, but never behind the start of the ray. With a
  // radius of 1, a hit at 3 m places the robot at 2 m, and a hit at 0.4 m places it at the ray's
  // start.
  if (hit) return hitPoint - forward * std::min(hitDistance, collisionRadius);
  // With nothing in the way this is the ray's end point: 5 forward and 1 up.
  return abilityPosition + forward * kPlacementRayLength + engine::Vector3(0, 1, 0);
}

void SummonAllyAbility::ExecuteCommand(const AbilityCommand& command) {
  FirstPersonMover* owner = _owner.get();
  // Commands can be executed more than once, so only the server's first execution may spawn; a
  // repeat would otherwise act twice.
  if (!engine::net::Network::IsServer() || !command.IsFirstExecution || owner == nullptr || !owner->IsAlive()) return;
  const float now = engine::Time::time();
  // The reference doubles as the guard against a second spawn. If spawning fails it stays empty,
  // and the next command tries again.
  if (now > _timeToStartConstruction && !_objectUnderConstruction) {
    const std::vector<EnemyType>& types = GetEnemyTypesToSummonFrom();
    if (!types.empty()) {
      const EnemyType type = types[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(types.size())))];
      EnemyFactory* factory = EnemyFactory::Instance();
      // Spawned 2000 away on each axis, so the robot is out of the arena until placeSummonedRobot
      // moves it.
      engine::Transform* spawned =
          factory != nullptr
              ? factory->SpawnEnemyWithRotation(
                    type, transform()->position() + engine::Vector3(kSpawnFarAway, kSpawnFarAway, kSpawnFarAway),
                    transform()->localEulerAngles())
              : nullptr;
      FirstPersonMover* robot = spawned != nullptr ? spawned->gameObject()->GetComponent<FirstPersonMover>() : nullptr;
      if (robot != nullptr) {
        _objectUnderConstruction = robot;
        // Saved before it is overwritten; FixedUpdate puts the robot's own setting back when
        // construction completes.
        _shouldDisableMindTransfers = robot->DisableMindTransfers;
        robot->DisableMindTransfers = true;
        if (owner->IsPlayerTeam) {
          robot->IsPlayerTeam = true;
          PlayerAllyManager::CreateLevelEditorAllyNameTag(robot);
        }
        _charactersSpawned.emplace_back(robot);
        if (IFirstPersonMoverState* state = robot->GetState()) state->SetBeingSummonedBy(owner->GetNetworkID());
        // Without a scheduler the robot is placed at once rather than left far away.
        if (DelegateScheduler* scheduler = DelegateScheduler::Instance())
          scheduler->Schedule(engine::Delegate<void()>::Bind(this, &SummonAllyAbility::placeSummonedRobot),
                              kPlacementDelay);
        else
          placeSummonedRobot();
      }
    }
  }
  const FirstPersonMover* robot = _objectUnderConstruction.get();
  const bool deadRobot = robot != nullptr && !robot->IsAlive();
  // Constructors without a robot mean that it vanished during the build. An empty list with no
  // robot is just the warm-up and must not stop the ability.
  const bool lostRobot = !_constructors.empty() && robot == nullptr;
  if (deadRobot || lostRobot) {
    SetIsUsingAbility(false, command.ServerFrame);
    cleanUp();
  }
}

void SummonAllyAbility::placeSummonedRobot() {
  FirstPersonMover* robot = _objectUnderConstruction.get();
  // The robot may have gone during the delay.
  if (robot == nullptr) return;
  const engine::Vector3 forward = transform()->forward();
  // Cast from 1 above the ability's position, the same height GetPlacement uses when nothing is
  // hit.
  const engine::Vector3 from = transform()->position() + engine::Vector3(0, 1, 0);
  engine::RaycastHit hit;
  const bool met =
      engine::Physics::Raycast(from, forward, hit, kPlacementRayLength, PhysicsManager::GetEnvironmentLayerMask(),
                               engine::QueryTriggerInteraction::Ignore);
  robot->transform()->SetPosition(
      GetPlacement(transform()->position(), forward, met, hit.point(), hit.distance(), robot->CollisionRadius));
  // The AI stays off while the body is being built; FixedUpdate turns it on at the end.
  robot->DisableAI();
}

// Returns the constructor whose next unclaimed voxels lie lowest, which makes the robot grow from
// the ground up. On equal height the earlier one wins; null means everything is claimed.
VoxelVolumeConstructor* SummonAllyAbility::lowestConstructor() const {
  VoxelVolumeConstructor* lowest = nullptr;
  float lowestY = 0.0f;
  for (const engine::Ref<VoxelVolumeConstructor>& ref : _constructors) {
    VoxelVolumeConstructor* constructor = ref.get();
    if (constructor == nullptr || !constructor->HasUnclaimedVoxels()) continue;
    const float y = constructor->GetUnclaimedSpawnTarget(VoxelsSpawnedPerCube).y;
    if (lowest == nullptr || y < lowestY) {
      lowest = constructor;
      lowestY = y;
    }
  }
  return lowest;
}

ConstructionCube* SummonAllyAbility::takeCube() {
  AttackManager* attacks = AttackManager::Instance();
  if (attacks == nullptr || !attacks->ConstructionCubePool.Template.valid()) return nullptr;
  engine::Transform* instance = attacks->ConstructionCubePool.InstantiateNewObject(false);
  return instance != nullptr ? instance->gameObject()->GetComponent<ConstructionCube>() : nullptr;
}

void SummonAllyAbility::FixedUpdate() {
  FirstPersonMover* owner = _owner.get();
  if (owner == nullptr || !owner->IsAlive()) return;
  const float now = engine::Time::time();
  CharacterModel* ownerModel = owner->GetCharacterModel();
  if (_isUsingAbility) {
    FirstPersonMover* robot = _objectUnderConstruction.get();
    if (robot != nullptr && robot->HasCharacterModel() && !_hasInitializedConstructors) {
      // The first step that sees a character model only sets the time; a later step, more than 0.1
      // s on, does the setup. The flag then keeps it from running twice.
      if (_timeToInitializeConstructors <= 0.0f) {
        _timeToInitializeConstructors = now + kPlacementDelay;
      } else if (now > _timeToInitializeConstructors) {
        _hasInitializedConstructors = true;
        robot->TemporarilyHideWeaponModels();
        int total = 0;
        for (Cubrix::Volume* volume : robot->gameObject()->GetComponentsInChildren<Cubrix::Volume>(true)) {
          // Volumes that are not body parts get no constructor, so they are neither hidden nor
          // counted in the total.
          if (volume->GetComponent<MechBodyPart>() == nullptr) continue;
          auto* constructor = volume->gameObject()->AddComponent<VoxelVolumeConstructor>();
          constructor->HideVolumeAndSetupSpawnData();
          total += constructor->GetNumVoxelsToSpawn();
          _constructors.emplace_back(constructor);
        }
        // The rate follows from the robot's size, so large and small ones take about the same
        // time: 3000 voxels in 2 s give 1500 per second, or 30 in a step of 0.02 s.
        _voxelsToSpawnPerSecond = ConstructionTime > 0.0f ? static_cast<float>(total) / ConstructionTime : 0.0f;
      }
    }
    if (ownerModel != nullptr) {
      if (engine::Light* light = ownerModel->SummonSpawnLight.get(); light != nullptr && light->enabled())
        light->SetIntensity(SpawnLightIntensityPerActiveObject *
                            static_cast<float>(_idleCubes.size() + _activeCubes.size()));
    }
    // Gathering stops as soon as the robot exists; from then on the idle cubes are only used up.
    if (now > _timeToSpawnCube && !_objectUnderConstruction &&
        static_cast<int>(_idleCubes.size()) < NumConstructionCubesToSpawn) {
      engine::Transform* spawnPoint = ownerModel != nullptr ? ownerModel->SummonAllySpawnPoint.get() : nullptr;
      if (spawnPoint == nullptr) spawnPoint = owner->transform();
      if (ConstructionCube* cube = takeCube()) {
        const engine::Vector3 offset(engine::Random::Range(-CubeSpawnOffset.x, CubeSpawnOffset.x),
                                     engine::Random::Range(-CubeSpawnOffset.y, CubeSpawnOffset.y),
                                     engine::Random::Range(-CubeSpawnOffset.z, CubeSpawnOffset.z));
        cube->transform()->SetPosition(spawnPoint->position() + offset);
        cube->EnterIdleMode(spawnPoint);
        _idleCubes.emplace_back(cube);
      }
      _timeToSpawnCube = now + _constructionCubeInitialSpawnInterval;
    }
    const float share = NumConstructionCubesToSpawn > 0
                            ? static_cast<float>(_idleCubes.size()) / static_cast<float>(NumConstructionCubesToSpawn)
                            : 0.0f;
    // Idle cubes speed up as the swarm fills: the multiplier is 0.33 with none, about 0.96 at a
    // quarter of the count and 5.33 when full.
    for (const engine::Ref<ConstructionCube>& cube : _idleCubes)
      if (cube) cube->SetAccelerationMultiplier(5.0f * std::pow(share, 1.5f) + 0.33f);

    if (_voxelsToSpawnPerSecond > 0.0f && VoxelsSpawnedPerCube > 0 &&
        std::any_of(_constructors.begin(), _constructors.end(),
                    [](const engine::Ref<VoxelVolumeConstructor>& c) { return c && c->HasUnclaimedVoxels(); })) {
      // Cubes carry whole loads, so the rounding difference moves to the next step and may be
      // negative. At 12 per cube, 55 voxels round to 5 cubes and leave -5; 55 more then make 50,
      // which gives 4 cubes and leaves 2.
      const int voxels = engine::Mathf::RoundToInt(engine::Time::fixedDeltaTime() * _voxelsToSpawnPerSecond) +
                         _bonusVoxelsFromLastFrame;
      const int cubes =
          engine::Mathf::RoundToInt(static_cast<float>(voxels) / static_cast<float>(VoxelsSpawnedPerCube));
      _bonusVoxelsFromLastFrame = voxels - cubes * VoxelsSpawnedPerCube;
      for (int i = 0; i < cubes; ++i) {
        // Asked again for every cube, because each claim can change which constructor is lowest.
        VoxelVolumeConstructor* target = lowestConstructor();
        if (target == nullptr) continue;
        ConstructionCube* cube = nullptr;
        for (auto it = _idleCubes.begin(); it != _idleCubes.end(); ++it) {
          if (*it && (*it)->IsIdle()) {
            cube = it->get();
            // Leaves the idle list so that stopping the ability does not pull the cube back in
            // mid-flight. The erase invalidates the iterator, so the loop must end here.
            _idleCubes.erase(it);
            break;
          }
        }
        // With no idle cube left, a fresh one comes from the pool.
        if (cube == nullptr) cube = takeCube();
        if (cube == nullptr) continue;
        _activeCubes.emplace_back(cube);
        // Read before the claim, while these voxels still count as unclaimed.
        const engine::Vector3 position = target->GetUnclaimedSpawnTarget(VoxelsSpawnedPerCube);
        target->ClaimVoxelsToSpawn(VoxelsSpawnedPerCube);
        cube->FlyToPositionAndSpawnVoxels(this, position, target, VoxelsSpawnedPerCube);
      }
    }
  }
  FirstPersonMover* robot = _objectUnderConstruction.get();
  // The list must not be empty: none_of is true for an empty one, which would end the summon
  // before building began. This check stands outside the in-use block, so a client can still
  // finish after the use has ended.
  if (!_constructors.empty() && robot != nullptr &&
      std::none_of(_constructors.begin(), _constructors.end(),
                   [](const engine::Ref<VoxelVolumeConstructor>& c) { return c && c->HasUnspawnedVoxels(); })) {
    // Only the server wakes the robot and ends the use; each peer shows the weapons and cleans up
    // for itself.
    if (engine::net::Network::IsServer() && _isUsingAbility) {
      robot->ActivateAI();
      robot->DisableMindTransfers = _shouldDisableMindTransfers;
      SetIsUsingAbility(false, currentServerFrame());
    }
    if (robot->HasCharacterModel()) robot->ShowTemporarilyHiddenWeaponModels();
    _voxelsToSpawnPerSecond = -1.0f;
    cleanUp();
  }
}

// Removes the helper components, not the robot, and forgets the robot so that a later abort cannot
// kill it.
void SummonAllyAbility::cleanUp() {
  for (const engine::Ref<VoxelVolumeConstructor>& constructor : _constructors)
    if (constructor) engine::Destroy(constructor.get());
  _constructors.clear();
  _objectUnderConstruction = nullptr;
}

void SummonAllyAbility::abort() {
  for (const engine::Ref<ConstructionCube>& cube : _idleCubes)
    if (cube) cube->DisableAndReturnToPool();
  _idleCubes.clear();
  // Only the server, or any peer in co-op, destroys the unfinished robot; elsewhere the reference
  // is left as it is.
  if (engine::net::Network::IsServer() || GameModeManager::IsCoop()) {
    if (FirstPersonMover* robot = _objectUnderConstruction.get()) {
      robot->ExplodeAllBodyParts();
      robot->Kill(nullptr, DamageSourceType::None, -1);
    }
    _objectUnderConstruction = nullptr;
  }
  _constructors.clear();
}
