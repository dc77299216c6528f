#pragma once
// Fills each arena level of a streamer game with the robots its viewers pay
// for. "!spawn", "!spawnally" and "!clone" in the chat (or replayed from the
// extension) become paid requests; requests wait in a queue ordered by the
// bits viewers applied in the extension and are released one at a time while
// the round (one arena level) needs more robots; with the queue empty the game
// spawns random robots of the current tier itself. A released request is
// carried in by a spectator of the crowd, which then asks for the robot to be
// created with its viewer's name tag, side, armour and rider. The game flow
// does not declare a level won while spawns are still to come.

#include <map>
#include <string>
#include <vector>

#include "ai/enemies/EnemyFactory.h"
#include "core/PooledTemplate.h"
#include "core/Singleton.h"
#include "core/persistence/records/DifficultyTier.h"
#include "core/persistence/records/EnemyCategory.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "services/chat/ChatMessage.h"
#include "streaming/TwitchSpawnRequestData.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

// What the audience's commands need to know of a robot template, read from
// its values: its spawn name, price and tiers, its category, its bit price
// as an elite, whether it already wears armour, whether others can ride it
// (a raptor) and whether it can ride (a humanoid robot of the arena).
struct AudienceSpawnFacts : EnemyTemplateAudienceInfo {
  EnemyCategory CharacterCategory = EnemyCategory::None;
  int EliteBitsCost = 0;
  bool HasPreconfiguredArmor = false;
  bool IsRidable = false;
  bool CanRideOthers = false;

  static AudienceSpawnFacts Of(const engine::Template& robotTemplate);
};

// How often robots of a tier that the game spawns itself wear armour.
struct TwitchTierConfig {
  DifficultyTier Tier = DifficultyTier::None;
  float ArmorChance = 0.0f;
};

class TwitchEnemySpawnManager : public Singleton<TwitchEnemySpawnManager> {
 public:
  // ---- designer values (data/templates/TwitchEnemySpawnManager.json)
  int CloneCost = 0;
  int MaxClones = 0;
  // Only reported to the extension.
  int MaxEnemiesPerRound = 0;
  float SecondsBetweenViewerSpawns = 0.0f;
  float SecondsBetweenAutoSpawns = 0.0f;
  int MaxEnemiesToAutoSpawnMore = 0;
  int MaxEnemiesToSpawnMoreViewers = 0;
  std::vector<TwitchTierConfig> TierConfigs;
  // Sampled when a level has no spawn area: the collider when one is set, else the box.
  engine::Ref<engine::Collider> ReinforcementSpawnArea;
  engine::Bounds ReinforcementSpawnBounds;
  PooledTemplate TwitchEnemyNameTagPool;
  float TwitchStreamToChatDelay = 0.0f;
  int MinViewerSpawnsPerWorkshopLevel = 0;

  static constexpr const char* DebugViewerPrefix = "DebugViewer_";
  static constexpr int MaxLocationTries = 2000;
  static constexpr int NearPlayerLocationTries = 50;

  // The manager with its values and the name-tag pool.
  static engine::Template MakeTemplate();
  void ApplyValues(const engine::TemplateValues& values);

  // The record of one round's spawns.
  class RoundSpawnInfo {
   public:
    // The spawn started: its kind's count and its viewer's list grow.
    void AddSpawn(const TwitchSpawnRequestHandle& request);
    int GetNumEnemiesSpawned() const;
    int GetNumSpawnedFromViewers() const;
    int GetNumSpawnedOfType(const std::string& spawnID) const;
    // The requests started this round for the lower-cased viewer name (auto spawns under "").
    const std::vector<TwitchSpawnRequestHandle>* GetUserSpawns(const std::string& lowerCasedName) const;

    int _numEnemiesInSpawnAnimation = 0;
    int _numEnemiesSpawnedFromLevelSpawnPoints = 0;

   private:
    std::map<std::string, std::vector<TwitchSpawnRequestHandle>> _userEnemySpawnsThisRound;
    std::map<std::string, int> _enemyTypeSpawnCountDictionary;
  };

  // Once, with the chat client: hears the chat, opens the first round and
  // follows the level's end, game over and the level's own spawners.
  void Initialize();
  bool IsListening() const { return _hasAddedChatListener; }

  // Appends a request (no checks, no re-sort) and tells the extension.
  void EnqueueEnemy(const TwitchSpawnRequestHandle& request);
  // Takes the bits viewers applied from the extension and re-sorts the queue, highest bits first.
  void UpdateBitsAndQueuePositions();
  const std::vector<TwitchSpawnRequestHandle>& GetSpawnQueue() const { return _enemySpawnQueue; }

  // Creates the request's robot at the position (with its tag, side, armour
  // and rider); null when the request names no robot or nothing spawns it.
  engine::Transform* SpawnEnemy(const TwitchSpawnRequestHandle& request, const engine::Vector3& targetSpawnPosition);
  // A spectator delivered its robot; the round counts it 0.1 s later.
  void OnSpawnedEnemyFromAudience();
  // A spectator flies the request to 5 units above the location. With every
  // seat taken the robot is created at the location at once and counted the
  // same way, so a round never waits for a robot that cannot come.
  void StartAudienceMemberSpawnEnemy(const TwitchSpawnRequestHandle& request, const engine::Vector3& spawnLocation);

  bool IsWaitingToSpawnEnemies() const;
  void OnLevelSkippedByPlayer();
  void TrySetEmoteForLaterSpawn(const std::string& username, const services::chat::ChatEmote& emoteData);

  // ---- what the extension shows
  std::string GetSpawnableEnemies() const;
  std::map<std::string, int> GetEnemyBitCosts() const;
  std::map<std::string, int> GetEnemyCoinCosts() const;

  // ---- the round
  bool HasRound() const { return _hasRound; }
  const RoundSpawnInfo& CurrentRound() const { return _currentRound; }
  int GetNumEnemiesSpawned() const { return _hasRound ? _currentRound.GetNumEnemiesSpawned() : 0; }
  int GetNumEnemiesVisuallySpawned() const;
  int GetNumEnemiesInSpawnAnimation() const { return _currentRound._numEnemiesInSpawnAnimation; }
  int GetNumEnemiesToSpawn() const;
  static int GetNumEnemiesToSpawn(DifficultyTier tier);
  static bool SpawningCurrentlyDisabled();

  // A request for the kind from a made-up viewer (anywhere, 0 bits).
  void DebugEnqueueEnemy(const std::string& enemyStringID);

  // Where the request's robot would appear, or false when no place is found.
  bool TryFindSpawnLocation(const TwitchSpawnRequestData& request, engine::Vector3& location) const;

  int GetEnemySpawnCountToIncrease() const { return _enemySpawnCountToIncrease; }
  float GetTimeToIncreaseEnemySpawnCount() const { return _timeToIncreaseEnemySpawnCount; }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void onTwitchChatMessage(const services::chat::ChatMessage& message);
  void handleCloneCommand(const services::chat::ChatMessage& message, const std::string& lowerText);
  void handleSpawnCommand(const services::chat::ChatMessage& message, const std::string& lowerText);
  void onLevelDefeated();
  void onPlayerKilledWithNoClones();
  void onEnemySpawnedFromLevelSpawnPoint();
  void TargetNewRound();
  engine::Routine announceNextRoundAfterDelay();
  engine::Routine markSpawnedAfterDelay(TwitchSpawnRequestHandle request);
  bool roundNeedsMoreEnemies() const;
  void startSpawn(const TwitchSpawnRequestHandle& request);
  void startAutoSpawn();
  void sendQueueToExtension();

  bool _hasAddedChatListener = false;
  bool _hasRound = false;
  RoundSpawnInfo _currentRound;
  float _lastEnemySpawnTime = 0.0f;
  float _timeToIncreaseEnemySpawnCount = -1.0f;
  int _enemySpawnCountToIncrease = 0;
  std::vector<TwitchSpawnRequestHandle> _enemySpawnQueue;
};
