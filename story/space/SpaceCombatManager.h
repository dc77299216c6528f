#pragma once
// The space combat of the last story chapter as a whole: it switches the
// player from the robot to a battle cruiser and back, owns what every cruiser
// shares (the missile and lock-indicator pools, the repair robot), keeps the
// asteroids missiles may be sent against and the planets ships bounce off,
// answers the nearest-thing queries of missiles, turrets and escorts, holds
// the chapter's difficulty multipliers and the tutorial's laser lock.

#include <vector>

#include "core/PooledTemplate.h"
#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"

class Asteroid;
class BattleCruiserController;
class BattleCruiserMissile;
class Character;
class PlanetCollider;

namespace engine {
class Transform;
}

class SpaceCombatManager : public Singleton<SpaceCombatManager> {
 public:
  const engine::Template* PlayerTemplate = nullptr;
  const engine::Template* RepairRobotTemplate = nullptr;
  PooledTemplate BattleCruiserMissilePool;
  PooledTemplate BattleCruiserMissileLockIndicatorPool;
  float ShieldDamageMultiplierNormalStoryMode = 0.5f;
  float ShieldDamageMultiplierOutsideNormalDifficulty = 1.0f;
  float EnemyRotationMultiplierForNormalStoryMode = 0.6f;
  float EnemyRotationMultiplierForInsaneStoryMode = 1.3f;

  // The scene's manager with its templates and pools.
  static engine::Template MakeTemplate();

  // Zero gravity and the player's cruiser at the transform; with
  // shouldDestroyExistingPlayer the robot goes and the cruiser is the player
  // at once, else it waits with its input and camera off.
  void SpawnPlayerBattleCruiser(engine::Transform* spawnPosition, bool shouldDestroyExistingPlayer);
  // Gravity back and the player's robot at the transform.
  void SpawnPlayerRobotAndStopSpaceCombat(engine::Transform* spawnPosition, bool shouldDestroyExistingPlayer);
  // Hands the waiting cruiser to the player.
  void ActivateSpawnedPlayerShip(float reparentCameraTime);
  BattleCruiserController* GetLastPlayerShipSpawned() const { return _lastPlayerShipSpawned.get(); }

  // A pooled missile loaded at the transform for the owner.
  BattleCruiserMissile* SpawnMissile(BattleCruiserController* owner, engine::Transform* spawnAtTransform);
  // A pooled lock warning under the UI root's object layer.
  engine::Transform* SpawnMissileLockIndicator();

  void AddAsteroidThatCanBeTargeted(Asteroid* asteroid);
  void RemoveAsteroidThatCanBeTargeted(Asteroid* asteroid);
  // The marked asteroid nearest the transform's nose with both the yaw and
  // the pitch difference below maxAngle; ties keep the earlier.
  Asteroid* GetTargetableAsteroidAtClosestAngleInDirection(const engine::Transform* targetTransform,
                                                           float maxAngle) const;
  const std::vector<engine::Ref<Asteroid>>& GetAsteroidsThatCanBeTargeted() const {
    return _asteroidsThatCanBeTargeted;
  }

  void SetLaserDisabledForTutorial(bool isDisabled) { _isLaserDisabledForTutorial = isDisabled; }
  bool IsLaserDisabledForTutorial() const { return _isLaserDisabledForTutorial; }

  // The nearest launched missile of that side within maxRange (inclusive).
  BattleCruiserMissile* GetActiveMissileClosestTo(const engine::Vector3& worldPosition, bool missileFiredByPlayerTeam,
                                                  float maxRange) const;
  // The nearest living cruiser of the asker's team and neutrality with an open escort slot.
  BattleCruiserController* GetClosestAllyWorthEscortingTo(const Character* askingCharacter) const;

  void TrackPlanet(PlanetCollider* planetCollider);
  void UntrackPlanet(PlanetCollider* planetCollider);
  const std::vector<engine::Ref<PlanetCollider>>& GetPlanetColliders() const { return _planets; }

 private:
  void enableSpaceshipControls(bool spaceship) const;

  engine::Ref<BattleCruiserController> _lastPlayerShipSpawned;
  std::vector<engine::Ref<Asteroid>> _asteroidsThatCanBeTargeted;
  bool _isLaserDisabledForTutorial = false;
  std::vector<engine::Ref<PlanetCollider>> _planets;
};
