#pragma once
// The records the game and the stream's extension exchange through the
// extension's backend: the game's view (round, tier, costs, the head of the
// spawn queue), each queued viewer's place, and the requests viewers make in
// the extension. Names are the JSON keys the extension reads and writes.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "streaming/TwitchSpawnRequestData.h"

struct ExtensionSpawnQueuePreview {
  std::vector<ExtensionQueuedEnemy> queuedEnemies;
  int numEnemiesInQueue = 0;
};

struct ExtensionGameInfo {
  bool useRules = true;
  bool gameIsConnectedAndStarted = false;
  int currentAnonymousCoins = 0;
  int startingCoins = 0;
  int resetAnonymousCoins = 0;
  std::string resetAnonymousCoinsGuid;
  int currentLevelNum = 0;
  std::string currentTierName;
  std::optional<std::string> currentWorkshopLevelName;
  int numEnemiesSpawned = 0;
  int maxEnemiesPerRound = 0;
  int clonesCreated = 0;
  int maxSpawnsPerPlayer = 1;
  std::string spawnableEnemies;
  std::map<std::string, int> eliteBitCosts;
  std::map<std::string, int> spawnCoinCosts;
  ExtensionSpawnQueuePreview spawnQueuePreview;
};

struct PlayerSpawnMetaData {
  int queuePosition = 0;
  ExtensionQueuedEnemy enemySpawnInfo;
};

// A request from one of the extension's lists; the "clones" list holds this record.
struct ExtensionTwitchRequest {
  std::string messageType;
  std::string username;
  std::uint64_t time = 0;
};

struct SpawnEnemyExtensionTwitchRequest : ExtensionTwitchRequest {
  std::string enemyType;
  bool isAlly = false;
  std::string rider;
  bool hasArmor = false;
};

struct KillerBetExtensionTwitchRequest : ExtensionTwitchRequest {
  std::int64_t betAmount = 0;
  std::string enemyType;
};

struct GameOverBetExtensionTwitchRequest : ExtensionTwitchRequest {
  std::int64_t betAmount = 0;
  std::string tier;
};

void to_json(nlohmann::ordered_json& out, const ExtensionQueuedEnemy& line);
void to_json(nlohmann::ordered_json& out, const ExtensionSpawnQueuePreview& preview);
void to_json(nlohmann::ordered_json& out, const ExtensionGameInfo& info);
void to_json(nlohmann::ordered_json& out, const PlayerSpawnMetaData& status);

// Reading a request: false (with the reason) when a member has the wrong type
// or the record is no object. Numbers may come as numeric strings.
bool ReadExtensionRequest(const nlohmann::json& data, ExtensionTwitchRequest& out, std::string& error);
bool ReadExtensionRequest(const nlohmann::json& data, SpawnEnemyExtensionTwitchRequest& out, std::string& error);
bool ReadExtensionRequest(const nlohmann::json& data, KillerBetExtensionTwitchRequest& out, std::string& error);
bool ReadExtensionRequest(const nlohmann::json& data, GameOverBetExtensionTwitchRequest& out, std::string& error);

// An integer from a JSON number or a numeric string; none otherwise.
std::optional<std::int64_t> ReadWholeNumber(const nlohmann::json& value);
