/*
 * Turns the game's state into JSON for the stream's extension and checks the requests that come
 * back. The to_json overloads are found by nlohmann::json whenever one of these records is
 * converted, so a nested record, such as the preview inside the game info, needs no explicit call.
 * The ReadExtensionRequest overloads share one scheme: the base one reads the common members, the
 * others call it first, then read their own and stop at the first failure. The helpers below
 * report a member of the wrong type through error and leave an absent one at its current value.
 */
#include "streaming/extension/ExtensionRecords.h"

#include <charconv>
#include <type_traits>

namespace {

using Json = nlohmann::json;

// An absent or null member counts as success and leaves out untouched, so the record's own default
// stands. False means that a value was there but had the wrong type; error then names the key.
bool ReadString(const Json& data, const char* key, std::string& out, std::string& error) {
  const auto found = data.find(key);
  if (found == data.end() || found->is_null()) return true;
  if (!found->is_string()) {
    error = std::string("\"") + key + "\" is not a text";
    return false;
  }
  out = found->get<std::string>();
  return true;
}

bool ReadBool(const Json& data, const char* key, bool& out, std::string& error) {
  const auto found = data.find(key);
  if (found == data.end() || found->is_null()) return true;
  if (!found->is_boolean()) {
    error = std::string("\"") + key + "\" is not true or false";
    return false;
  }
  out = found->get<bool>();
  return true;
}

// T is an integer type. For an unsigned T a negative number is refused before the cast, which
// would turn -1 into a huge value: a time of -1 fails, while the signed betAmount takes -1
// unchanged.
template <class T>
bool ReadNumber(const Json& data, const char* key, T& out, std::string& error) {
  const auto found = data.find(key);
  if (found == data.end() || found->is_null()) return true;
  const std::optional<std::int64_t> number = ReadWholeNumber(*found);
  if (!number.has_value() || (std::is_unsigned_v<T> && *number < 0)) {
    error = std::string("\"") + key + "\" is not a whole number";
    return false;
  }
  out = static_cast<T>(*number);
  return true;
}

}  // namespace

std::optional<std::int64_t> ReadWholeNumber(const nlohmann::json& value) {
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (value.is_number_float()) {
    const double number = value.get<double>();
    // The cast to an integer drops the fraction, so only a value without one compares equal: 5.0
    // gives 5, while 5.5 is cut to 5 and refused.
    if (number != static_cast<double>(static_cast<std::int64_t>(number))) return std::nullopt;
    return static_cast<std::int64_t>(number);
  }
  if (!value.is_string()) return std::nullopt;
  const std::string& text = value.get_ref<const std::string&>();
  std::int64_t number = 0;
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), number);
  // from_chars stops at the first character that does not fit, so the end of the text must be
  // reached too: "12" gives 12, while "12a", " 12" and "+12" give none. A number too large for 64
  // bits comes back as a failure.
  if (text.empty() || failure != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

// ordered_json keeps the keys in the order given here. A missing rider is written as null, so the
// key is still there.
void to_json(nlohmann::ordered_json& out, const ExtensionQueuedEnemy& line) {
  out = nlohmann::ordered_json{{"username", line.username},
                               {"bitsPlaced", line.bitsPlaced},
                               {"enemyType", line.enemyType},
                               {"isAlly", line.isAlly},
                               {"rider", line.rider.has_value() ? nlohmann::ordered_json(*line.rider) : nullptr},
                               {"hasArmor", line.hasArmor}};
}

void to_json(nlohmann::ordered_json& out, const ExtensionSpawnQueuePreview& preview) {
  out = nlohmann::ordered_json::object();
  // Set before the loop so that an empty queue is written as [] and the key is not left out.
  out["queuedEnemies"] = nlohmann::ordered_json::array();
  for (const ExtensionQueuedEnemy& line : preview.queuedEnemies) out["queuedEnemies"].push_back(line);
  out["numEnemiesInQueue"] = preview.numEnemiesInQueue;
}

void to_json(nlohmann::ordered_json& out, const ExtensionGameInfo& info) {
  out = nlohmann::ordered_json::object();
  out["useRules"] = info.useRules;
  out["gameIsConnectedAndStarted"] = info.gameIsConnectedAndStarted;
  out["currentAnonymousCoins"] = info.currentAnonymousCoins;
  out["startingCoins"] = info.startingCoins;
  out["resetAnonymousCoins"] = info.resetAnonymousCoins;
  out["resetAnonymousCoinsGuid"] = info.resetAnonymousCoinsGuid;
  out["currentLevelNum"] = info.currentLevelNum;
  out["currentTierName"] = info.currentTierName;
  out["currentWorkshopLevelName"] =
      info.currentWorkshopLevelName.has_value() ? nlohmann::ordered_json(*info.currentWorkshopLevelName) : nullptr;
  out["numEnemiesSpawned"] = info.numEnemiesSpawned;
  out["maxEnemiesPerRound"] = info.maxEnemiesPerRound;
  out["clonesCreated"] = info.clonesCreated;
  out["maxSpawnsPerPlayer"] = info.maxSpawnsPerPlayer;
  out["spawnableEnemies"] = info.spawnableEnemies;
  out["eliteBitCosts"] = info.eliteBitCosts;
  out["spawnCoinCosts"] = info.spawnCoinCosts;
  out["spawnQueuePreview"] = info.spawnQueuePreview;
}

void to_json(nlohmann::ordered_json& out, const PlayerSpawnMetaData& status) {
  out = nlohmann::ordered_json{{"queuePosition", status.queuePosition}, {"enemySpawnInfo", status.enemySpawnInfo}};
}

bool ReadExtensionRequest(const nlohmann::json& data, ExtensionTwitchRequest& out, std::string& error) {
  if (!data.is_object()) {
    error = "the request is no object";
    return false;
  }
  return ReadString(data, "messageType", out.messageType, error) && ReadString(data, "username", out.username, error) &&
         ReadNumber(data, "time", out.time, error);
}

// The cast picks the base overload; without it the call would resolve to this same function and
// recurse without end. Members read before a failure stay in out, so its content is complete only
// when the result is true.
bool ReadExtensionRequest(const nlohmann::json& data, SpawnEnemyExtensionTwitchRequest& out, std::string& error) {
  return ReadExtensionRequest(data, static_cast<ExtensionTwitchRequest&>(out), error) &&
         ReadString(data, "enemyType", out.enemyType, error) && ReadBool(data, "isAlly", out.isAlly, error) &&
         ReadString(data, "rider", out.rider, error) && ReadBool(data, "hasArmor", out.hasArmor, error);
}

bool ReadExtensionRequest(const nlohmann::json& data, KillerBetExtensionTwitchRequest& out, std::string& error) {
  return ReadExtensionRequest(data, static_cast<ExtensionTwitchRequest&>(out), error) &&
         ReadNumber(data, "betAmount", out.betAmount, error) && ReadString(data, "enemyType", out.enemyType, error);
}

bool ReadExtensionRequest(const nlohmann::json& data, GameOverBetExtensionTwitchRequest& out, std::string& error) {
  return ReadExtensionRequest(data, static_cast<ExtensionTwitchRequest&>(out), error) &&
         ReadNumber(data, "betAmount", out.betAmount, error) && ReadString(data, "tier", out.tier, error);
}
