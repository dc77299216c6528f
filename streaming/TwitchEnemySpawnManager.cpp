/*
 * Turns viewers' chat commands into robot spawn requests and releases them into the arena until
 * the round has its number of robots. A spawn command is checked, paid for and queued; Update
 * takes the front request, or makes one itself when no viewer's is due, enters it in the round
 * record, finds a place and hands it to a spectator or creates the robot at once. A landing is
 * reported through OnSpawnedEnemyFromAudience, and Update settles it shortly after and has the win
 * condition checked again. The queue outlives a won or skipped round, while the round record is
 * replaced. Initialize has to succeed once before chat is heard.
 */
#include "streaming/TwitchEnemySpawnManager.h"

#include <algorithm>
#include <limits>

#include "ai/controllers/AIManager.h"
#include "ai/enemies/EnemyFactory.h"
#include "ai/enemies/RidableCharacter.h"
#include "arena/ArenaLiftManager.h"
#include "arena/lift/AudienceManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/TimeManager.h"
#include "core/persistence/GameDataManager.h"
#include "engine/Guid.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "flow/CloneManager.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "flow/levels/LevelManager.h"
#include "flow/levels/LevelTableNames.h"
#include "flow/progression/EndlessModeManager.h"
#include "platform/AnalyticsManager.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "streaming/TwitchAudienceEmoteManager.h"
#include "streaming/TwitchCloneCreatedUI.h"
#include "streaming/TwitchManager.h"
#include "streaming/betting/TwitchBettingManager.h"
#include "streaming/chat/ChatCommands.h"
#include "streaming/chat/TwitchChatClient.h"
#include "streaming/chat/TwitchCommandDocsManager.h"
#include "streaming/cheering/TwitchCheeringManager.h"
#include "streaming/coins/TwitchCurrencyManager.h"
#include "streaming/extension/TwitchExtensionManager.h"
#include "streaming/spawning/TwitchSpawnPoint.h"
#include "ui/root/GameUIRoot.h"
#include "ui/settings/SettingsManager.h"
#include "ui/widgets/EnemyNameTag.h"
#include "voxels/bodyparts/ArmorManager.h"

namespace {

constexpr const char* NoLocationText = "No spawn location found for enemy on level";

// Sends a chat line, or drops it when there is no TwitchManager. It returns void, so a command
// handler can refuse and leave in one statement, `return Reply(...)`.
void Reply(const std::string& message) {
  if (TwitchManager* twitch = TwitchManager::Instance()) twitch->EnqueueChatMessage(message);
}

// Without a currency manager a viewer counts as having 0 coins, so a command with a price above 0
// is refused.
int Coins(const std::string& userName) {
  const TwitchCurrencyManager* coins = TwitchCurrencyManager::Instance();
  return coins != nullptr ? coins->GetNumCoins(userName) : 0;
}

DifficultyTier CurrentTier() {
  const EndlessModeManager* endless = EndlessModeManager::Instance();
  return endless != nullptr ? endless->GetCurrentDifficultyTier() : DifficultyTier::Bronze;
}

// Without an endless mode manager the tier is taken as Bronze, in line with CurrentTier; the
// comparison relies on the order of the enum's values.
bool HasReachedTier(DifficultyTier tier) {
  const EndlessModeManager* endless = EndlessModeManager::Instance();
  return endless != nullptr ? endless->HasReached(tier) : tier <= DifficultyTier::Bronze;
}

// Missing settings mean no cap: the largest int keeps the callers' `count >= limit` tests false in
// practice.
int MaxPerRound(const std::string& spawnID) {
  const SettingsManager* settings = SettingsManager::Instance();
  return settings != nullptr ? settings->GetMaxNumTwitchEnemiesPerRound(spawnID) : std::numeric_limits<int>::max();
}

DifficultyTier MinTier(const std::string& spawnID) {
  const SettingsManager* settings = SettingsManager::Instance();
  return settings != nullptr ? settings->GetMinTierForTwitchEnemy(spawnID) : DifficultyTier::None;
}

bool EliteBotsCostBits() {
  const TwitchManager* twitch = TwitchManager::Instance();
  return twitch != nullptr && twitch->GetEliteBotsCostBits();
}

// A missing flow manager counts as "not lost" here, so commands can still be queued;
// SpawningCurrentlyDisabled takes the opposite view and holds the spawns back.
bool RoundLost() {
  const GameFlowManager* flow = GameFlowManager::Instance();
  return flow != nullptr && flow->HasLostRound();
}

// Compares whole words in lower case, so the caller has to split and lower-case the message first.
bool IsArmorWord(const std::string& word) {
  return word == "armor" || word == "armored" || word == "armour" || word == "armoured";
}

// The spawnable kinds of the enemy table, each once, in table order.
template <class Visit>
void ForEachSpawnableKind(Visit&& visit) {
  const EnemyFactory* factory = EnemyFactory::Instance();
  if (factory == nullptr) return;
  for (const EnemyConfiguration& row : factory->Enemies) {
    if (!row.EnemyTemplate.valid()) continue;
    const AudienceSpawnFacts info = AudienceSpawnFacts::Of(row.EnemyTemplate);
    // A negative cost or an empty ID keeps a kind out of the lists. A cost of 0 passes, so a free
    // robot is still listed.
    if (info.SpawnCost < 0 || info.SpawnID.empty()) continue;
    visit(info);
  }
}

// The population allows one more spawn under `limit` robots.
bool PopulationAllows(int limit) {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  if (tracker == nullptr) return true;
  // With no enemy alive a spawn is allowed even if allies alone exceed the limit, so the round can
  // go on. With limit 10, 0 enemies and 12 allies pass, while 1 enemy and 9 allies make 10, which
  // is not below 10, and are refused.
  const int enemies = tracker->GetNumEnemyCharactersAlive();
  return enemies == 0 || enemies + tracker->GetNumNonPlayerAlliesAlive() < limit;
}

// Accepts null and gives null, also for an object without a Character, so callers need one check
// for both cases.
Character* CharacterOf(engine::Transform* robot) {
  return robot != nullptr ? robot->gameObject()->GetComponent<Character>() : nullptr;
}

// The robot shares the request instead of copying it, so later changes, such as a new emote or the
// spawned mark, are visible through the robot.
void AddRequestReference(Character& robot, const TwitchSpawnRequestHandle& request) {
  robot.gameObject()->AddComponent<TwitchSpawnRequestReference>()->Request = request;
}

// Whether a robot's upgrade list ("SwordUnlock:1, Armor:2") names the upgrade.
bool ListsUpgrade(std::string_view list, std::string_view upgrade) {
  while (!list.empty()) {
    // Each pass cuts one entry off the front. In "SwordUnlock:1, Armor:2" the second entry is "
    // Armor:2", which loses its level and then its space to become "Armor". Without a comma the
    // rest is the last entry, and the emptied list ends the loop.
    const std::size_t comma = list.find(',');
    std::string_view entry = list.substr(0, comma);
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    entry = entry.substr(0, entry.find(':'));
    while (!entry.empty() && entry.front() == ' ') entry.remove_prefix(1);
    while (!entry.empty() && entry.back() == ' ') entry.remove_suffix(1);
    // The whole name has to match, case included, so an upgrade whose name merely begins with the
    // wanted one is not taken for it.
    if (entry == upgrade) return true;
  }
  return false;
}

}  // namespace

AudienceSpawnFacts AudienceSpawnFacts::Of(const engine::Template& robotTemplate) {
  AudienceSpawnFacts facts;
  // Assigning through the base reference fills just the inherited part; the fields added by
  // AudienceSpawnFacts keep their defaults until they are read below.
  static_cast<EnemyTemplateAudienceInfo&>(facts) = EnemyTemplateAudienceInfo::Of(robotTemplate);
  // An invalid template has no values to read, so the added fields stay at their defaults.
  if (!robotTemplate.valid()) return facts;
  const engine::TemplateValues& v = robotTemplate.values();
  facts.CharacterCategory = static_cast<EnemyCategory>(v.GetInt("CharacterCategory", 0));
  facts.EliteBitsCost = v.GetInt("EliteBitsCost", 0);
  facts.HasPreconfiguredArmor = ListsUpgrade(v.GetString("Upgrades"), "Armor");
  // Raptors carry riders; the arena's humanoid robots (every other category but spidertrons) ride.
  facts.IsRidable = facts.CharacterCategory == EnemyCategory::Raptors;
  facts.CanRideOthers = facts.CharacterCategory != EnemyCategory::None &&
                        facts.CharacterCategory != EnemyCategory::Raptors &&
                        facts.CharacterCategory != EnemyCategory::Spidertrons && !v.GetBool("DisableRidingOthers");
  return facts;
}

// ---- designer values

engine::Template TwitchEnemySpawnManager::MakeTemplate() {
  return engine::Template("TwitchEnemySpawnManager",
                          [](engine::GameObject& root, const engine::TemplateValues& values) {
                            auto* spawner = root.AddComponent<TwitchEnemySpawnManager>();
                            spawner->TwitchEnemyNameTagPool.Template = EnemyNameTag::MakeTemplate();
                            spawner->TwitchEnemyNameTagPool.AddPoolReference = true;
                            spawner->ApplyValues(values);
                          });
}

// Most values fall back to what the field already holds, so a key left out keeps the default. The
// spawn bounds and the tier rows are replaced on each call instead.
void TwitchEnemySpawnManager::ApplyValues(const engine::TemplateValues& v) {
  CloneCost = v.GetInt("CloneCost", CloneCost);
  MaxClones = v.GetInt("MaxClones", MaxClones);
  MaxEnemiesPerRound = v.GetInt("MaxEnemiesPerRound", MaxEnemiesPerRound);
  SecondsBetweenViewerSpawns = v.GetFloat("SecondsBetweenViewerSpawns", SecondsBetweenViewerSpawns);
  SecondsBetweenAutoSpawns = v.GetFloat("SecondsBetweenAutoSpawns", SecondsBetweenAutoSpawns);
  MaxEnemiesToAutoSpawnMore = v.GetInt("MaxEnemiesToAutoSpawnMore", MaxEnemiesToAutoSpawnMore);
  MaxEnemiesToSpawnMoreViewers = v.GetInt("MaxEnemiesToSpawnMoreViewers", MaxEnemiesToSpawnMoreViewers);
  TwitchStreamToChatDelay = v.GetFloat("TwitchStreamToChatDelay", TwitchStreamToChatDelay);
  // A level without spawn areas samples the arena floor's volume.
  ReinforcementSpawnBounds =
      engine::Bounds(v.GetVector3("ReinforcementSpawnAreaCenter"), v.GetVector3("ReinforcementSpawnAreaSize"));
  MinViewerSpawnsPerWorkshopLevel = v.GetInt("MinViewerSpawnsPerWorkshopLevel", MinViewerSpawnsPerWorkshopLevel);
  // Cleared first, so that applying values a second time does not append the rows twice.
  TierConfigs.clear();
  // Rows are numbered from 0 and reading ends at the first missing number: with rows 0, 1 and 3,
  // the last one is not read.
  for (int i = 0;; ++i) {
    const std::string row = "TierConfigs." + std::to_string(i) + ".";
    if (!v.Has(row + "Tier")) break;
    const std::optional<DifficultyTier> tier = LevelTableNames::ParseDifficultyTier(v.GetString(row + "Tier"));
    // A tier name that can't be parsed keeps its row under None, so startAutoSpawn matches the row
    // only if the current tier is None.
    TierConfigs.push_back({tier.value_or(DifficultyTier::None), v.GetFloat(row + "ArmorChance")});
  }
}

// ---- the round record

void TwitchEnemySpawnManager::RoundSpawnInfo::AddSpawn(const TwitchSpawnRequestHandle& request) {
  // Names are lower-cased so that one viewer has one entry however the name is written. Robots the
  // game spawns by itself have no user name and gather under the empty key.
  _userEnemySpawnsThisRound[LowerCased(request->UserName)].push_back(request);
  const std::string spawnID =
      request->EnemyTemplate != nullptr ? AudienceSpawnFacts::Of(*request->EnemyTemplate).SpawnID : "";
  // The game's own spawns are counted here too, so they use up a kind's limit per round along with
  // those of the viewers.
  ++_enemyTypeSpawnCountDictionary[LowerCased(spawnID)];
}

// Sums the robots from level spawn points and the recorded requests. A request counts from the
// moment its spawn starts, before the robot stands in the arena.
int TwitchEnemySpawnManager::RoundSpawnInfo::GetNumEnemiesSpawned() const {
  int count = _numEnemiesSpawnedFromLevelSpawnPoints;
  for (const auto& [name, requests] : _userEnemySpawnsThisRound) count += static_cast<int>(requests.size());
  return count;
}

// Leaves out the empty key, which holds the game's own spawns, and the robots from level spawn
// points.
int TwitchEnemySpawnManager::RoundSpawnInfo::GetNumSpawnedFromViewers() const {
  int count = 0;
  for (const auto& [name, requests] : _userEnemySpawnsThisRound)
    if (!name.empty()) count += static_cast<int>(requests.size());
  return count;
}

int TwitchEnemySpawnManager::RoundSpawnInfo::GetNumSpawnedOfType(const std::string& spawnID) const {
  const auto found = _enemyTypeSpawnCountDictionary.find(LowerCased(spawnID));
  return found != _enemyTypeSpawnCountDictionary.end() ? found->second : 0;
}

// The name must already be in lower case. The result points into the round record, so it must not
// be kept past the next AddSpawn or the start of a new round; null means the viewer has no spawn
// this round.
const std::vector<TwitchSpawnRequestHandle>* TwitchEnemySpawnManager::RoundSpawnInfo::GetUserSpawns(
    const std::string& lowerCasedName) const {
  const auto found = _userEnemySpawnsThisRound.find(lowerCasedName);
  return found != _userEnemySpawnsThisRound.end() ? &found->second : nullptr;
}

// ---- start-up

void TwitchEnemySpawnManager::Initialize() {
  TwitchChatClient* client = TwitchChatClient::Instance();
  // Without a chat client nothing is registered and the flag stays false, so a later call can
  // still succeed. Once it has succeeded, further calls do nothing, which keeps the listeners from
  // being added twice.
  if (_hasAddedChatListener || client == nullptr) return;
  _hasAddedChatListener = true;
  client->Chat().AddChatMessageListener([this](const ChatMessage& message) { onTwitchChatMessage(message); });
  _currentRound = RoundSpawnInfo();
  _hasRound = true;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListener(GlobalEvents::LevelDefeated,
                             GlobalEventManager::Callback::Bind(this, &TwitchEnemySpawnManager::onLevelDefeated));
    events->AddEventListener(
        GlobalEvents::PlayerKilledWithNoClones,
        GlobalEventManager::Callback::Bind(this, &TwitchEnemySpawnManager::onPlayerKilledWithNoClones));
    events->AddEventListener(
        GlobalEvents::EnemySpawnedFromLevelSpawnPoint,
        GlobalEventManager::Callback::Bind(this, &TwitchEnemySpawnManager::onEnemySpawnedFromLevelSpawnPoint));
  }
}

void TwitchEnemySpawnManager::OnDestroy() {
  // The flag also tells whether the game events were registered; they are released with callbacks
  // bound to the same object and methods as in Initialize.
  if (!_hasAddedChatListener) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->RemoveEventListener(GlobalEvents::LevelDefeated,
                                GlobalEventManager::Callback::Bind(this, &TwitchEnemySpawnManager::onLevelDefeated));
    events->RemoveEventListener(
        GlobalEvents::PlayerKilledWithNoClones,
        GlobalEventManager::Callback::Bind(this, &TwitchEnemySpawnManager::onPlayerKilledWithNoClones));
    events->RemoveEventListener(
        GlobalEvents::EnemySpawnedFromLevelSpawnPoint,
        GlobalEventManager::Callback::Bind(this, &TwitchEnemySpawnManager::onEnemySpawnedFromLevelSpawnPoint));
  }
}

// ---- the chat commands

void TwitchEnemySpawnManager::onTwitchChatMessage(const ChatMessage& message) {
  // Matching by prefix sends "!spawnally" to the spawn handler as well. The handlers then check
  // the first word exactly: "!clones" is ignored there, while "!spawns" gets the usage reply.
  const std::string lowerText = LowerCased(message.PlainText);
  if (StartsWith(lowerText, "!clone")) {
    handleCloneCommand(message, lowerText);
  } else if (StartsWith(lowerText, "!spawn")) {
    handleSpawnCommand(message, lowerText);
  }
}

// The refusals come before the first change, so a refused viewer keeps the coins.
void TwitchEnemySpawnManager::handleCloneCommand(const ChatMessage& message, const std::string& lowerText) {
  const std::vector<std::string> words = SplitWords(lowerText);
  if (words.empty() || words[0] != "!clone") return;
  const std::string& name = message.SenderName;
  if (RoundLost()) return Reply(name + " BibleThump");
  const int coins = Coins(name);
  if (coins < CloneCost)
    return Reply(name + " Clone Cost: " + std::to_string(CloneCost) + ", You have: " + std::to_string(coins));
  GameDataManager* data = GameDataManager::Instance();
  // This count lives in the game data and not in the round record, so starting a new round here
  // does not reset it.
  const int clones = data != nullptr ? data->GetNumberOfClonesSpawnedByTwitchAudience() : 0;
  if (clones >= MaxClones) {
    return Reply(name + " Max audience clones spawned! (" + std::to_string(clones) + "/" + std::to_string(MaxClones) +
                 ")");
  }
  if (TwitchCurrencyManager* currency = TwitchCurrencyManager::Instance()) currency->DeductCoins(name, CloneCost);
  if (data != nullptr) data->IncreaseNumTwitchClones(1);
  if (CloneManager* cloneManager = CloneManager::Instance()) cloneManager->CreateClone(false);
  // Read again after the increase so that the reply and the banner show the new total; without
  // game data it is the old count plus one.
  const int newCount = data != nullptr ? data->GetNumberOfClonesSpawnedByTwitchAudience() : clones + 1;
  Reply(name + " <3 CLONE CREATED! (" + std::to_string(newCount) + "/" + std::to_string(MaxClones) + ")");
  if (GameUIRoot* ui = GameUIRoot::Instance())
    if (TwitchCloneCreatedUI* banner = ui->TwitchCloneCreatedUI.get()) banner->Show(name, newCount, MaxClones);
}

// The steps up to the creation of the request only check and compute. Coins, bets and the queue
// change after the last refusal, so a new check belongs before that point or a refused viewer
// would lose coins.
void TwitchEnemySpawnManager::handleSpawnCommand(const ChatMessage& message, const std::string& lowerText) {
  const std::string& name = message.SenderName;
  const std::vector<std::string> words = SplitWords(lowerText);
  // A bare "!spawn" has one word and gets the usage reply, as does a longer first word that merely
  // starts with "!spawn".
  if (words.size() < 2 || (words[0] != "!spawn" && words[0] != "!spawnally"))
    return Reply(name + " Command usage: !spawn [enemyType] SSSsss");
  EnemyFactory* factory = EnemyFactory::Instance();
  const engine::Template* enemy =
      factory != nullptr ? factory->GetEnemyTemplateFromCorrectedSpawnID(words[1]) : nullptr;
  // An unknown kind is answered with the reply and, where the docs manager exists, the list of
  // costs, so the viewer can pick a valid name.
  if (enemy == nullptr) {
    Reply(name + " No such enemy: " + words[1] + ".");
    if (TwitchCommandDocsManager* docs = TwitchCommandDocsManager::Instance()) docs->SendEnemyCostList();
    return;
  }
  if (RoundLost()) return Reply(name + " BibleThump");
  const AudienceSpawnFacts robot = AudienceSpawnFacts::Of(*enemy);

  // The factory can't be null here, since the robot's template came from it. A third word that
  // names no robot, such as "armored", gives no rider and is not an error.
  const engine::Template* rider = words.size() >= 3 ? factory->GetEnemyTemplateFromCorrectedSpawnID(words[2]) : nullptr;
  AudienceSpawnFacts riderInfo;
  if (rider != nullptr) {
    riderInfo = AudienceSpawnFacts::Of(*rider);
    if (!robot.IsRidable) return Reply(name + " You can't ride " + words[1] + "! SabaPing");
    if (!riderInfo.CanRideOthers) return Reply(name + " " + words[2] + " can't ride things! KomodoHype");
    const int riderLimit = MaxPerRound(riderInfo.SpawnID);
    if (_currentRound.GetNumSpawnedOfType(riderInfo.SpawnID) >= riderLimit) {
      return Reply(name + " Only " + std::to_string(riderLimit) + " " + riderInfo.SpawnID +
                   " can be spawned per round! cmonBruh");
    }
    // The rider's tier is tested apart from the mount's, so a mount that is open early can't bring
    // in a rider that isn't.
    const DifficultyTier riderTier = MinTier(riderInfo.SpawnID);
    if (!HasReachedTier(riderTier)) {
      return Reply(name + " You can't spawn a " + riderInfo.SpawnID + " until the " +
                   std::string(LevelTableNames::DifficultyTierName(riderTier)) + " tier. BabyRage");
    }
  }

  // The price: bits for an elite robot while elites cost bits, else coins; armour doubles it.
  const bool paidInBits = robot.EliteBitsCost > 0 && EliteBotsCostBits();
  int bitCost = 0;
  int coinCost = 0;
  if (paidInBits) {
    // The mount decides the currency for the pair and the other price stays 0. A mount of 100 bits
    // with a rider without a bit price costs 100 bits and no coins.
    bitCost = robot.EliteBitsCost + (rider != nullptr ? riderInfo.EliteBitsCost : 0);
  } else {
    coinCost = robot.SpawnCost + (rider != nullptr ? riderInfo.SpawnCost : 0);
  }
  // The armour word may stand anywhere in the message, so it works both with and without a rider.
  const bool armored = std::any_of(words.begin(), words.end(), IsArmorWord);
  // A robot that comes with armour is not charged extra. A mount of 10 coins and a rider of 6 cost
  // 16, or 32 with armour added; if the mount already has armour, the price stays 16.
  if (armored && !robot.HasPreconfiguredArmor) {
    bitCost *= 2;
    coinCost *= 2;
  }

  const int coins = Coins(name);
  // When the price is in bits coinCost is 0, so this passes even for a viewer without coins.
  if (coins < coinCost)
    return Reply(name + " Cost: " + std::to_string(coinCost) + ", You have: " + std::to_string(coins));
  const std::string lowerName = LowerCased(name);
  // A request leaves the queue when its spawn starts, so from then on the viewer may ask again,
  // even before the robot has landed.
  for (const TwitchSpawnRequestHandle& queued : _enemySpawnQueue)
    if (LowerCased(queued->UserName) == lowerName) return Reply(name + " You can only have one enemy waiting in line!");
  const int limit = MaxPerRound(robot.SpawnID);
  // A limit of 0 shuts the kind out altogether, since 0 spawned already reaches it.
  if (_currentRound.GetNumSpawnedOfType(robot.SpawnID) >= limit)
    return Reply(name + " Only " + std::to_string(limit) + " " + robot.SpawnID + " can be spawned per round! cmonBruh");
  const DifficultyTier minTier = MinTier(robot.SpawnID);
  if (!HasReachedTier(minTier)) {
    return Reply(name + " You can't spawn a " + robot.SpawnID + " until the " +
                 std::string(LevelTableNames::DifficultyTierName(minTier)) + " tier. BabyRage");
  }
  TwitchExtensionManager* extension = TwitchExtensionManager::Instance();
  // Read for coin purchases too, because bits already applied move the viewer up the queue below.
  const int queuedBits = extension != nullptr ? extension->GetPlayerBits(name) : 0;
  if (paidInBits && queuedBits < bitCost) {
    return Reply(name + " " + robot.SpawnID +
                 " must be spawned using Bits in the Extension (not enough Bits applied) cmonBruh");
  }

  auto request = std::make_shared<TwitchSpawnRequestData>();
  request->UserName = name;
  // The request points at the factory's templates and does not copy them, so they must stay in
  // place while it waits, flies or sits in the round record.
  request->EnemyTemplate = enemy;
  request->RiderTemplate = rider;
  request->IsAlliedWithPlayer = words[0] == "!spawnally";
  request->IsArmored = armored;
  // A distance that isn't positive means no wish to land near the player, which lets
  // TryFindSpawnLocation use the level's spawn points.
  request->MaxDistanceFromPlayer = -1.0f;
  if (!message.Emotes.empty()) request->EmoteData = message.Emotes.front();
  TwitchCurrencyManager* currency = TwitchCurrencyManager::Instance();
  if (currency != nullptr) currency->DeductCoins(name, coinCost);
  if (TwitchBettingManager* betting = TwitchBettingManager::Instance()) {
    // The bet is half the plain coin price, rounded down, so 15 gives 7. Armour does not raise it,
    // and it is placed for purchases in bits too.
    betting->IncreaseBetOnCharacterID(name, robot.SpawnID, robot.SpawnCost / 2);
    if (rider != nullptr) betting->IncreaseBetOnCharacterID(name, riderInfo.SpawnID, riderInfo.SpawnCost / 2);
  }
  EnqueueEnemy(request);
  // A request without bits already belongs at the end, where EnqueueEnemy put it, so the queue is
  // sorted again only when bits may matter.
  if (paidInBits || queuedBits > 0) UpdateBitsAndQueuePositions();
  // While spawning is disabled the request just waits in line, so the reply promises it for later.
  std::string reply =
      name + " " + (SpawningCurrentlyDisabled() ? "Will spawn" : "Spawning") + " " + robot.SpawnID + "!";
  // The balance is read after the deduction, and is left out while the command being handled came
  // through the extension.
  if (extension == nullptr || !extension->IsProcessingExtensionMessage())
    reply += " Coins remaining: " + std::to_string(Coins(name));
  Reply(reply);
}

// ---- the queue

void TwitchEnemySpawnManager::sendQueueToExtension() {
  if (TwitchExtensionManager* extension = TwitchExtensionManager::Instance())
    extension->UpdateSpawnQueue(_enemySpawnQueue);
}

// Puts the request last whatever its BitsSpent; a caller that wants bits to count has to call
// UpdateBitsAndQueuePositions afterwards. Null is ignored.
void TwitchEnemySpawnManager::EnqueueEnemy(const TwitchSpawnRequestHandle& request) {
  if (request == nullptr) return;
  _enemySpawnQueue.push_back(request);
  sendQueueToExtension();
}

// Copies the viewers' current bits into their requests and sorts by them, highest first. A with 0,
// B with 50, C with 0 and D with 50 become B, D, A, C.
void TwitchEnemySpawnManager::UpdateBitsAndQueuePositions() {
  if (const TwitchExtensionManager* extension = TwitchExtensionManager::Instance()) {
    const std::map<std::string, int>& bits = extension->GetAllQueuedBits();
    for (const TwitchSpawnRequestHandle& request : _enemySpawnQueue) {
      const auto found = bits.find(LowerCased(request->UserName));
      // A viewer without an entry keeps the bits noted earlier; they are not reset to 0.
      if (found != bits.end()) request->BitsSpent = found->second;
    }
  }
  // Equal bits keep their arrival order.
  std::stable_sort(
      _enemySpawnQueue.begin(), _enemySpawnQueue.end(),
      [](const TwitchSpawnRequestHandle& a, const TwitchSpawnRequestHandle& b) { return a->BitsSpent > b->BitsSpent; });
  sendQueueToExtension();
}

void TwitchEnemySpawnManager::DebugEnqueueEnemy(const std::string& enemyStringID) {
  EnemyFactory* factory = EnemyFactory::Instance();
  const engine::Template* enemy =
      factory != nullptr ? factory->GetEnemyTemplateFromCorrectedSpawnID(enemyStringID) : nullptr;
  if (enemy == nullptr) return;
  auto request = std::make_shared<TwitchSpawnRequestData>();
  // The new Guid gives each debug request its own name, so it counts as a different viewer's
  // spawn. This path charges nothing and skips the limits and tier checks.
  request->UserName = std::string(DebugViewerPrefix) + engine::Guid::NewGuid();
  request->EnemyTemplate = enemy;
  EnqueueEnemy(request);
}

// ---- what the extension shows

std::string TwitchEnemySpawnManager::GetSpawnableEnemies() const {
  // Builds a comma-separated list of the kinds that are open right now. It shrinks as limits are
  // reached and grows with the tier, so the result must be fetched anew, not kept.
  std::string joined;
  ForEachSpawnableKind([&](const AudienceSpawnFacts& info) {
    if (_currentRound.GetNumSpawnedOfType(info.SpawnID) >= MaxPerRound(info.SpawnID)) return;
    if (!HasReachedTier(MinTier(info.SpawnID))) return;
    joined += (joined.empty() ? "" : ",") + info.SpawnID;
  });
  return joined;
}

// The map is empty while elite robots are paid in coins; otherwise it holds just the kinds with a
// bit price above 0.
std::map<std::string, int> TwitchEnemySpawnManager::GetEnemyBitCosts() const {
  std::map<std::string, int> costs;
  if (!EliteBotsCostBits()) return costs;
  ForEachSpawnableKind([&](const AudienceSpawnFacts& info) {
    if (info.EliteBitsCost > 0) costs[info.SpawnID] = info.EliteBitsCost;
  });
  return costs;
}

// Elite robots are included with their coin price even while they are sold for bits.
std::map<std::string, int> TwitchEnemySpawnManager::GetEnemyCoinCosts() const {
  std::map<std::string, int> costs;
  ForEachSpawnableKind([&](const AudienceSpawnFacts& info) { costs[info.SpawnID] = info.SpawnCost; });
  return costs;
}

// ---- the round

int TwitchEnemySpawnManager::GetNumEnemiesToSpawn(DifficultyTier tier) {
  const SettingsManager* settings = SettingsManager::Instance();
  if (settings == nullptr) return 0;
  // The tier's enum value minus one counts the steps above the first tier. With a start number of
  // 3 and 2 per tier, value 1 gives 3 and value 3 gives 3 + 2 * 2 = 7.
  return settings->GetTwitchSpawnsStartNumber() +
         (static_cast<int>(tier) - 1) * settings->GetTwitchSpawnsAddedPerDifficultyPerTier();
}

int TwitchEnemySpawnManager::GetNumEnemiesToSpawn() const { return GetNumEnemiesToSpawn(CurrentTier()); }

int TwitchEnemySpawnManager::GetNumEnemiesVisuallySpawned() const {
  // Robots still on their way are in the round's total already, so they are taken off: 5 started
  // with 2 in the air gives 3.
  return GetNumEnemiesSpawned() - _currentRound._numEnemiesInSpawnAnimation;
}

// A missing lift or flow manager disables spawning, since the state of the round can't be known; a
// missing time manager just means the game isn't paused.
bool TwitchEnemySpawnManager::SpawningCurrentlyDisabled() {
  const ArenaLiftManager* lift = ArenaLiftManager::Instance();
  if (lift == nullptr || lift->GetLiftTarget() != ArenaLiftPosition::Arena) return true;
  const GameFlowManager* flow = GameFlowManager::Instance();
  if (flow == nullptr || flow->HasWonRound() || !flow->HasRoundStarted() || flow->HasLostRound()) return true;
  const TimeManager* time = TimeManager::Instance();
  return time != nullptr && time->IsGamePaused();
}

bool TwitchEnemySpawnManager::roundNeedsMoreEnemies() const {
  if (_currentRound.GetNumEnemiesSpawned() < GetNumEnemiesToSpawn()) return true;
  // A workshop level's own robots can fill the round before a viewer gets a turn, so viewers are
  // owed a minimum there. With 5 wanted, 8 placed by the level and a minimum of 2, waiting
  // requests keep the round open until two have started.
  return GameModeManager::IsPlayingWorkshopLevelInEndlessOrTwitch() && !_enemySpawnQueue.empty() &&
         _currentRound.GetNumSpawnedFromViewers() < MinViewerSpawnsPerWorkshopLevel;
}

bool TwitchEnemySpawnManager::IsWaitingToSpawnEnemies() const {
  // A robot in its spawn animation already counts towards the total, so the round could look
  // complete while it is still in the air; the first test covers that gap.
  return _hasRound && (_currentRound._numEnemiesInSpawnAnimation > 0 || roundNeedsMoreEnemies());
}

void TwitchEnemySpawnManager::Update() {
  if (!GameModeManager::IsTwitchMode()) return;
  const float now = engine::Time::time();
  if (_hasRound && !SpawningCurrentlyDisabled() && roundNeedsMoreEnemies()) {
    // Viewers go before the game's own robots. Once a viewer's turn has come, a full arena makes
    // the request wait and the automatic branch is not tried, so the game can't take the free
    // place first.
    if (now - _lastEnemySpawnTime >= SecondsBetweenViewerSpawns && !_enemySpawnQueue.empty()) {
      if (PopulationAllows(MaxEnemiesToSpawnMoreViewers)) {
        // The handle is copied before the erase; a reference to the front would dangle once the
        // entry is gone.
        const TwitchSpawnRequestHandle request = _enemySpawnQueue.front();
        _enemySpawnQueue.erase(_enemySpawnQueue.begin());
        sendQueueToExtension();
        startSpawn(request);
      }
    } else if (now - _lastEnemySpawnTime >= SecondsBetweenAutoSpawns && PopulationAllows(MaxEnemiesToAutoSpawnMore)) {
      startAutoSpawn();
    }
  }
  // Settles landings once their short delay is over. This part runs even while spawning is
  // disabled, so a robot that landed before a pause or the end of a round is still accounted for.
  // Code placed after this return runs only on frames that settle a landing.
  if (_enemySpawnCountToIncrease < 1 || engine::Time::time() <= _timeToIncreaseEnemySpawnCount) return;
  GlobalEventManager* events = GlobalEventManager::Instance();
  for (int spawned = 0; spawned < _enemySpawnCountToIncrease; ++spawned) {
    // Kept at 0 or above because a new round resets the count while robots of the old one may
    // still be flying and report their landing later.
    _currentRound._numEnemiesInSpawnAnimation = std::max(0, _currentRound._numEnemiesInSpawnAnimation - 1);
    // Sent once per robot and after the count went down, so listeners see the updated number.
    if (events != nullptr) events->Dispatch(GlobalEvents::TwitchEnemySpawnedFromAudience);
  }
  _enemySpawnCountToIncrease = 0;
  _timeToIncreaseEnemySpawnCount = -1.0f;
  // Comes after the counts have been updated, because IsWaitingToSpawnEnemies depends on them.
  if (GameFlowManager* flow = GameFlowManager::Instance()) flow->RefreshIsLevelWon();
}

void TwitchEnemySpawnManager::startAutoSpawn() {
  const EnemyFactory* factory = EnemyFactory::Instance();
  const DifficultyTier tier = CurrentTier();
  const engine::Template* enemy = factory != nullptr ? factory->GetRandomEnemyTemplateForTier(tier) : nullptr;
  // Leaves before the spawn time is noted, so the next frame tries again without waiting for the
  // interval.
  if (enemy == nullptr) return;
  auto request = std::make_shared<TwitchSpawnRequestData>();
  // The user name stays empty, which is how the round record and the spawned notice tell the
  // game's robots from those of viewers.
  request->EnemyTemplate = enemy;
  request->AutoSpawnedByGame = true;
  const auto config = std::find_if(TierConfigs.begin(), TierConfigs.end(),
                                   [tier](const TwitchTierConfig& entry) { return entry.Tier == tier; });
  if (config != TierConfigs.end()) {
    // An ArmorChance of 0.25 arms about one robot in four; at 0 none is armed, as the random value
    // can't be below it.
    request->IsArmored = engine::Random::value() < config->ArmorChance;
  } else {
    // Static, so a tier without a row is reported once per run and not at each automatic spawn.
    static bool warned = false;
    if (!warned)
      engine::Debug::LogWarning("TwitchEnemySpawnManager: no tier config for {}",
                                LevelTableNames::DifficultyTierName(tier));
    warned = true;
  }
  startSpawn(request);
}

// The request is recorded and the time noted before a place is sought. A failed search therefore
// still uses up a place in the round and waits out the interval, so a level without a valid spot
// can't keep the round open or flood the log on each frame.
void TwitchEnemySpawnManager::startSpawn(const TwitchSpawnRequestHandle& request) {
  _currentRound.AddSpawn(request);
  _lastEnemySpawnTime = engine::Time::time();
  engine::Vector3 location;
  if (!TryFindSpawnLocation(*request, location)) {
    engine::Debug::LogWarning("{}", NoLocationText);
    AnalyticsManager::LogNonCrashingError("SpawnLocationNotFound", NoLocationText);
    return;
  }
  StartAudienceMemberSpawnEnemy(request, location);
}

// Tries the level's spawn points first, then random spots in the spawn areas. A positive maximum
// distance skips the points, since they take no account of where the player stands. The location
// is meaningful only when the result is true.
bool TwitchEnemySpawnManager::TryFindSpawnLocation(const TwitchSpawnRequestData& request,
                                                   engine::Vector3& location) const {
  const EnemyCategory category = request.EnemyTemplate != nullptr
                                     ? AudienceSpawnFacts::Of(*request.EnemyTemplate).CharacterCategory
                                     : EnemyCategory::None;
  const float maxDistance = request.MaxDistanceFromPlayer;
  if (maxDistance <= 0.0f) {
    TwitchSpawnPoint* best = nullptr;
    for (TwitchSpawnPoint* point : TwitchSpawnPoint::ActivePoints()) {
      if (!point->IsCompatible(category) || (point->SpawnOnlyOnce && point->GetNumSpawns() > 0)) continue;
      // Picks the compatible point used least, which spreads the robots out; on a tie the earlier
      // one stays. Points used 2, 1 and 1 times give the second.
      if (best == nullptr || point->GetNumSpawns() < best->GetNumSpawns()) best = point;
    }
    if (best != nullptr) {
      // The use is counted as soon as the point is chosen, so each successful search through the
      // points moves the next one on; don't call this method just to test for a free place.
      best->MarkAsSpawned();
      location = best->transform()->position();
      return true;
    }
  }

  std::vector<engine::Bounds> areas;
  for (const TwitchSpawnArea* area : TwitchSpawnArea::ActiveAreas())
    if (const auto* collider = area->GetComponent<engine::Collider>()) areas.push_back(collider->bounds());
  // The fallbacks apply only when no active area gave a collider: first the assigned collider,
  // then the configured bounds, where a zero size means none were set.
  if (areas.empty()) {
    if (const engine::Collider* fallback = ReinforcementSpawnArea.get()) {
      areas.push_back(fallback->bounds());
    } else if (ReinforcementSpawnBounds.size().sqrMagnitude() > 0.0f) {
      areas.push_back(ReinforcementSpawnBounds);
    }
  }
  if (areas.empty()) return false;

  engine::Vector3 near = engine::Vector3::zero();
  if (const CharacterTracker* tracker = CharacterTracker::Instance())
    if (const Character* player = tracker->GetPlayer()) near = player->transform()->position();
  // The inverted mask makes the ray pass through that one layer and hit the others.
  const int mask = ~engine::LayerMask::GetMask("IgnoreDuringTwitchSpawnRaycast");
  for (int attempt = 0; attempt < MaxLocationTries; ++attempt) {
    // An area is drawn with equal chance whatever its size. The upper bound is the number of
    // areas, which relies on the integer Range leaving it out.
    const engine::Bounds& box =
        areas[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(areas.size())))];
    float x = engine::Random::Range(box.min().x, box.max().x);
    float z = engine::Random::Range(box.min().z, box.max().z);
    // The first tries look in a square around the player, cut to the area; the later ones use the
    // whole area, so blocked surroundings don't make the search fail. With the player at x 45, a
    // distance of 10 and an edge at 50, x is drawn from 35 to 55 and held at 50.
    if (maxDistance > 0.0f && attempt < NearPlayerLocationTries) {
      x = std::clamp(near.x + engine::Random::Range(-maxDistance, maxDistance), box.min().x, box.max().x);
      z = std::clamp(near.z + engine::Random::Range(-maxDistance, maxDistance), box.min().z, box.max().z);
    }
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(engine::Vector3(x, 200.0f, z), engine::Vector3(0.0f, -1.0f, 0.0f), hit,
                                  engine::Physics::kInfinity, mask)) {
      location = engine::Vector3(x, 200.0f, z);
      return true;
    }
    // A forbidden surface costs one try and a new spot is drawn. The marker has to sit on the same
    // object as the collider that was hit; parents are not searched.
    if (hit.collider() != nullptr && hit.collider()->gameObject()->GetComponent<TwitchNoSpawnArea>() != nullptr)
      continue;
    location = hit.point();
    return true;
  }
  return false;
}

void TwitchEnemySpawnManager::StartAudienceMemberSpawnEnemy(const TwitchSpawnRequestHandle& request,
                                                            const engine::Vector3& spawnLocation) {
  // Counted before the crowd is asked, so the robot is in the count when its landing is reported,
  // which the path without a spectator does right away.
  ++_currentRound._numEnemiesInSpawnAnimation;
  AudienceManager* crowd = AudienceManager::Instance();
  if (crowd != nullptr &&
      crowd->MakeRandomAudienceMemberSpawnEnemy(request, spawnLocation + engine::Vector3(0.0f, 5.0f, 0.0f)))
    return;
  // No spectator is free to fly: the robot appears at once.
  SpawnEnemy(request, spawnLocation);
  // No flight will report this landing, so it is reported here; otherwise the count raised above
  // would not come down and the round would go on waiting.
  OnSpawnedEnemyFromAudience();
}

// Each landing restarts the delay of 0.1 seconds, so landings close together are settled as one
// batch: those at 10.00 and 10.05 are both handled after 10.15.
void TwitchEnemySpawnManager::OnSpawnedEnemyFromAudience() {
  ++_enemySpawnCountToIncrease;
  _timeToIncreaseEnemySpawnCount = engine::Time::time() + 0.1f;
}

// ---- creating the robot

engine::Transform* TwitchEnemySpawnManager::SpawnEnemy(const TwitchSpawnRequestHandle& request,
                                                       const engine::Vector3& targetSpawnPosition) {
  EnemyFactory* factory = EnemyFactory::Instance();
  if (factory == nullptr || request == nullptr || request->EnemyTemplate == nullptr) return nullptr;
  // Without a player the robot looks one unit ahead along z, which keeps the target apart from its
  // own position and so gives a usable direction.
  engine::Vector3 lookAt = targetSpawnPosition + engine::Vector3(0.0f, 0.0f, 1.0f);
  if (const CharacterTracker* tracker = CharacterTracker::Instance())
    if (const Character* player = tracker->GetPlayer()) lookAt = player->transform()->position();
  engine::Transform* made = factory->SpawnEnemy(*request->EnemyTemplate, targetSpawnPosition, lookAt);
  Character* robot = CharacterOf(made);
  // An object without a Character is handed back as it is, with no request reference, team, name
  // tag or spawned mark.
  if (robot == nullptr) return made;
  AddRequestReference(*robot, request);
  if (AIManager* ai = AIManager::Instance()) ai->OnEnemySpawnedWhileCombatActive(made);
  // Set before the rider is made; the rider gets the same side through SpawnRider.
  robot->IsPlayerTeam = request->IsAlliedWithPlayer;
  ArmorManager* armor = ArmorManager::Instance();
  if (request->IsArmored && armor != nullptr) armor->ApplyArmorTo(robot, false);

  Character* rider = nullptr;
  auto* ridable = robot->gameObject()->GetComponent<RidableCharacter>();
  // Needs both a requested rider and a mount that can carry one; if either is missing, or
  // SpawnRider gives none, the mount takes the name tag.
  if (request->RiderTemplate != nullptr && ridable != nullptr) {
    const EnemyType riderType = AudienceSpawnFacts::Of(*request->RiderTemplate).CharacterType;
    rider = ridable->SpawnRider(riderType, request->IsAlliedWithPlayer);
  }
  if (rider != nullptr) {
    // Mount and rider refer to the same request, so both lead back to the same viewer.
    AddRequestReference(*rider, request);
    // The viewer's name goes on the rider and the mount gets no tag, so one request shows one
    // name.
    EnemyNameTag::CreateFromPool(TwitchEnemyNameTagPool, rider, request->UserName, nullptr);
    if (request->IsArmored && armor != nullptr) armor->ApplyArmorTo(rider, false);
  } else {
    EnemyNameTagConfig config;
    config.BitsSpent = request->BitsSpent;
    config.IsCheerBot = request->IsCheerBot;
    EnemyNameTag::CreateFromPool(TwitchEnemyNameTagPool, robot, request->UserName, &config);
  }
  // A cheer bot leaves a present when it dies.
  if (request->IsCheerBot && robot->gameObject()->GetComponent<AwardCheerPresentOnDeath>() == nullptr)
    robot->gameObject()->AddComponent<AwardCheerPresentOnDeath>();
  StartRoutine(markSpawnedAfterDelay(request));
  return made;
}

// Takes the handle by value because a coroutine keeps its parameters in its own frame; a reference
// could dangle during the wait.
engine::Routine TwitchEnemySpawnManager::markSpawnedAfterDelay(TwitchSpawnRequestHandle request) {
  co_await engine::Wait::Seconds(1.0f);
  // Read after the wait, so an emote set through TrySetEmoteForLaterSpawn in that second is still
  // shown.
  if (request->EmoteData.has_value())
    if (TwitchAudienceEmoteManager* emotes = TwitchAudienceEmoteManager::Instance())
      emotes->StartEmoteForUser(*request->EmoteData, request->UserName);
  // From here on TrySetEmoteForLaterSpawn leaves this request alone.
  request->MarkSpawned();
  if (!request->UserName.empty())
    if (TwitchExtensionManager* extension = TwitchExtensionManager::Instance())
      extension->MarkEnemySpawned(request->UserName);
}

void TwitchEnemySpawnManager::TrySetEmoteForLaterSpawn(const std::string& username,
                                                       const services::chat::ChatEmote& emoteData) {
  // Reaches the requests whose spawn has started this round but isn't marked yet. Those still
  // waiting in the queue are not in the round record and keep the emote they came with.
  if (!_hasRound) return;
  const std::vector<TwitchSpawnRequestHandle>* requests = _currentRound.GetUserSpawns(LowerCased(username));
  if (requests == nullptr) return;
  for (const TwitchSpawnRequestHandle& request : *requests)
    if (!request->HasBeenSpawned()) request->EmoteData = emoteData;
}

// ---- round changes

void TwitchEnemySpawnManager::TargetNewRound() {
  if (!GameModeManager::IsTwitchMode()) return;
  // A new record sets the totals, the counts per kind and the number in flight back to their start
  // values. The queue is left alone, so waiting viewers move on to the next round.
  _currentRound = RoundSpawnInfo();
  _hasRound = true;
  // Landings that were waiting to be settled belong to the old round; dropping them keeps them out
  // of the new counts.
  _timeToIncreaseEnemySpawnCount = -1.0f;
  _enemySpawnCountToIncrease = 0;
}

void TwitchEnemySpawnManager::onLevelDefeated() {
  TargetNewRound();
  if (GameModeManager::IsTwitchMode()) StartRoutine(announceNextRoundAfterDelay());
}

engine::Routine TwitchEnemySpawnManager::announceNextRoundAfterDelay() {
  // Waits so that news of the round doesn't reach chat and the extension ahead of the delayed
  // video stream.
  co_await engine::Wait::Seconds(TwitchStreamToChatDelay);
  if (TwitchExtensionManager* extension = TwitchExtensionManager::Instance()) extension->RefreshRoundInfo();
  const LevelManager* levels = LevelManager::Instance();
  if (levels != nullptr && levels->IsWorkshopLevel()) Reply("BloodTrail Level won! Up next: ");
}

// Starts a fresh record like a won level does, but without the delayed announcement.
void TwitchEnemySpawnManager::OnLevelSkippedByPlayer() { TargetNewRound(); }

void TwitchEnemySpawnManager::onPlayerKilledWithNoClones() {
  if (!GameModeManager::IsTwitchMode()) return;
  // Game over: the waiting requests are dropped and their coins are not returned.
  _enemySpawnQueue.clear();
  TargetNewRound();
  // Sent after the queue was cleared, so the extension receives an empty list and stops showing
  // the dropped requests.
  sendQueueToExtension();
  if (TwitchExtensionManager* extension = TwitchExtensionManager::Instance()) extension->ClearRound();
}

void TwitchEnemySpawnManager::onEnemySpawnedFromLevelSpawnPoint() {
  // The level's own robots fill places in the round: with 5 wanted and 2 from spawn points, 3 are
  // left for viewers and automatic spawns.
  if (_hasRound) ++_currentRound._numEnemiesSpawnedFromLevelSpawnPoints;
}
