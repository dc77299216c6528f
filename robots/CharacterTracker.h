#pragma once
// The registry of the scene's robots: the living ones in order of
// registration, the dead ones not yet gone, the living ridable ones, and the
// local main player. Every other subsystem finds robots here, by team,
// distance, angle, kind, network id or backend id, instead of searching the
// scene. Its death bookkeeping is the one place that dispatches
// "CharacterKilled", registration the one place that dispatches
// "CharacterAdded".
//
// Nearest and best-angle queries walk the living list once and replace their
// best candidate only with a strictly better one, so on a tie the robot
// registered first wins. The living and dead lists are handed out as they are;
// every other list-returning query builds a new list.
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/net/NetworkId.h"
#include "robots/Character.h"

namespace engine {
class Transform;
}

class FirstPersonMover;

class CharacterTracker : public Singleton<CharacterTracker> {
 public:
  // ---- registration and main player

  // Appends a robot not yet living (to the ridable list too when it carries a
  // RidableCharacter), counts it as a spawned enemy when it is neither
  // player-team nor neutral, and dispatches "CharacterAdded".
  void TrackLivingCharacter(Character* character);
  // Moves the robot to the dead list; "CharacterKilled" when it had been living.
  void OnCharacterDied(Character* character);
  void StopTrackingCharacter(Character* character);
  void SetPlayer(Character* player);
  Character* GetPlayer() const { return _player.get(); }
  FirstPersonMover* GetPlayerRobot() const { return _playerFirstPersonMover.get(); }
  engine::Transform* GetPlayerTransform() const;
  bool IsMainPlayerAlive() const;
  // Distance from the position to the main player; -1 without one.
  float GetDistanceToPlayer(const engine::Vector3& position) const;
  void ResetEnemySpawnedCount() { _enemiesSpawned = 0; }
  int GetEnemiesSpawnedCount() const { return _enemiesSpawned; }
  const std::vector<engine::Ref<Character>>& GetAllLivingCharacters() const { return _livingCharacters; }
  const std::vector<engine::Ref<Character>>& GetDeadCharacters() const { return _deadCharacters; }
  int GetNumCharactersAlive() const;

  // ---- counting and testing (over the living list)

  std::vector<FirstPersonMover*> GetAllPlayers() const;
  bool IsAnyPlayerAlive() const;
  int GetNumPlayerCharactersAlive() const;
  FirstPersonMover* GetFirstLivingPlayerCharacter() const;
  // The first player-team robot that is neither a clone nor the main player.
  Character* GetPlayerAlly() const;
  std::vector<Character*> GetAllPlayersAndAllies() const;
  int GetNumNonPlayerAlliesAlive() const;
  // Any robot in duels and last-bot-standing; elsewhere neither player-team nor neutral.
  static bool IsEnemy(const Character* character);
  std::vector<Character*> GetEnemyCharacters() const;
  int GetNumEnemyCharactersAlive() const;
  bool HasLivingEnemies() const;
  bool HasLivingEnabledEnemies() const;
  bool HasLivingEnabledAIAwareEnemies() const;
  std::vector<Character*> GetAllLivingCharactersOfType(EnemyType type) const;
  bool OnlyEnemiesOfTypeRemains(EnemyType type) const;
  bool AreAllPlayersBelowTheArenaFloor() const;

  // ---- lookup by identity

  // The first living robot with that network id, else the first dead one
  // (none without a registry).
  static Character* GetCharacterWithNetworkID(engine::net::NetworkId id);
  Character* TryGetLivingCharacterWithPlayFabID(const std::string& playFabID) const;
  bool IsLocalMultiplayerCharacterAlive() const;
  bool IsLocalMyltiplayerCharacterInControlOfPlayer() const;

  // ---- nearest and best-aimed

  Character* GetClosestLivingActiveOpponentOf(const Character* asker, bool excludePlayer) const;
  Character* GetClosestLivingActiveOpponentOf(const FirstPersonMover* asker,
                                              const std::vector<Character*>& excludedCharacters, float permittedYDiff,
                                              float maxRange, float maxDetectionAngle) const;
  Character* GetClosestLivingEnemyCharacter(const engine::Vector3& position) const;
  FirstPersonMover* GetClosestLivingEnemyMindTransferTarget(const engine::Vector3& position) const;
  Character* GetClosestLivingAllyTo(const Character* asker, EnemyType filterByType, EnemyType excludeType) const;
  int GetAlliedCharacterCount(const Character* asker, EnemyType type) const;
  Character* GetNearestAliveMultiplayerPlayer(const engine::Transform* transform) const;
  Character* GetClosestLivingCharacterWithCollisionRadius(const Character* asker) const;
  Character* GetLivingCharacterClosestToPoint(const engine::Vector3& position) const;
  FirstPersonMover* GetClosestPlayerAllyRobot(const engine::Vector3& position) const;
  FirstPersonMover* GetClosestRidableCharacterThatCanBeMounted(FirstPersonMover* rider) const;
  Character* GetEnemyAtClosestAngleYInDirection(const Character* asker, const engine::Transform* target,
                                                float maxAngle) const;
  Character* GetEnemyAtClosestAngleInDirection(const Character* asker, const engine::Transform* target,
                                               float maxAngle) const;
  FirstPersonMover* GetLivingUprightEnemyInDirection(const FirstPersonMover* origin,
                                                     const FirstPersonMover* ignoreCharacter2,
                                                     const engine::Vector3& direction, float maxDistance,
                                                     float maxAngleFromOriginDirection) const;
  std::vector<FirstPersonMover*> GetLivingUprightNonRiderCharactersAround(const engine::Vector3& position,
                                                                          float range) const;
  std::vector<Character*> GetAllLivingCharactersInRange(const engine::Vector3& position, float range) const;

  // ---- destruction

  void DestroyAllLivingCharacters();
  void DestroyExistingPlayer();
  void DestroyExistingPlayerAlly();

  // The absolute yaw (or pitch) difference of two angles in degrees, in [0, 180].
  static float AngleDifference(float a, float b);

 protected:
  void Awake() override;

 private:
  std::vector<engine::Ref<Character>> _livingCharacters;
  std::vector<engine::Ref<Character>> _deadCharacters;
  std::vector<engine::Ref<Character>> _ridableCharacters;
  int _enemiesSpawned = 0;
  engine::Ref<Character> _player;
  engine::Ref<FirstPersonMover> _playerFirstPersonMover;
};
