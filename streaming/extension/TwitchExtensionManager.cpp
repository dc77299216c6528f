/*
 * Signs in to the extension's backend, sends it the game's state and turns the requests that come
 * back into chat commands. After the sign-in, onConnectedToFirebase adds the viewer and credit
 * listeners, asks for a data reset and opens the four request lists when that completes. Methods
 * that report game state edit the one record behind gameInfo() and send it whole through
 * sendGameInfo. Incoming requests have their words checked, then go through
 * SendFirebaseChatCommand, which remembers the viewer and message type while the chat handles the
 * command, so that SendTwitchActionResponse can address the reply.
 */
#include "streaming/extension/TwitchExtensionManager.h"

#include <algorithm>

#include "ai/enemies/EnemyFactory.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/persistence/GameDataManager.h"
#include "engine/Guid.h"
#include "engine/Log.h"
#include "flow/levels/LevelManager.h"
#include "flow/levels/LevelTableNames.h"
#include "flow/progression/EndlessModeManager.h"
#include "streaming/TwitchEnemySpawnManager.h"
#include "streaming/TwitchManager.h"
#include "streaming/chat/ChatCommands.h"
#include "streaming/chat/StreamingSettings.h"
#include "streaming/chat/TwitchChatClient.h"
#include "streaming/coins/TwitchCurrencyManager.h"
#include "streaming/extension/FirebaseManager.h"

namespace {

// Cuts only the preview's list; the count and the spawn statuses still cover the whole queue.
constexpr std::size_t QueuePreviewLength = 5;

// A viewer name the game replays: what the chat allows for a login.
bool IsReplayableName(const std::string& name) {
  // Capitals are refused here, so callers lower-case the name first: "Viewer_1" fails where
  // "viewer_1" passes. A name of 26 characters fails too.
  if (name.empty() || name.size() > 25) return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

// One word of a command: no blank, nothing the chat would split.
bool IsOneToken(const std::string& text) {
  // A field that passes is pasted into a command as it stands. With blanks and '!' excluded, it
  // can neither add another argument nor begin a second command.
  return !text.empty() && text.size() <= 64 && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

bool NamesSpawnID(const std::string& word) {
  // The token check comes before the lookup, and without an enemy factory no word is accepted, so
  // spawn requests and killer bets are then refused.
  EnemyFactory* factory = EnemyFactory::Instance();
  return IsOneToken(word) && factory != nullptr && factory->GetEnemyTemplateFromCorrectedSpawnID(word) != nullptr;
}

bool NamesTier(const std::string& word) {
  if (!IsOneToken(word)) return false;
  // The parser's own spelling is tried first; the loop then compares names without regard to case.
  // It walks the enum by number, so a tier placed outside Bronze to Insanium is found only by the
  // parser.
  const std::optional<DifficultyTier> tier = LevelTableNames::ParseDifficultyTier(word);
  if (tier.has_value()) return true;
  // Tier names as the bets take them, any case.
  for (int i = static_cast<int>(DifficultyTier::Bronze); i <= static_cast<int>(DifficultyTier::Insanium); ++i)
    if (LowerCased(LevelTableNames::DifficultyTierName(static_cast<DifficultyTier>(i))) == LowerCased(word))
      return true;
  return false;
}

// The upper bound is the largest signed 32-bit number. The amount arrives in 64 bits, so
// 2147483648 is still seen as too large here instead of wrapping, and 0 or a negative bet is
// refused.
bool IsBetAmount(std::int64_t amount) { return amount >= 1 && amount <= 2147483647; }

}  // namespace

// ---- connecting

void TwitchExtensionManager::ConnectToFirebase(const std::function<void()>& onSuccess,
                                               const std::function<void()>& onFailure) {
  if (_listenersRegistered) {
    if (onSuccess) onSuccess();
    return;
  }
  FirebaseManager* firebase = FirebaseManager::Instance();
  if (firebase == nullptr) {
    if (onFailure) onFailure();
    return;
  }
  // Without an extension backend in the settings the streamer plays without the extension.
  if (!StreamingSettings::Get().HasExtensionBackend()) {
    // Success is reported but _listenersRegistered stays false, so IsConnected() is false and
    // sendGameInfo stays silent.
    if (onSuccess) onSuccess();
    return;
  }
  // Set before the answer arrives, so a second call made during the sign-in doesn't start another
  // one. The failure callback takes it back.
  _listenersRegistered = true;
  firebase->AuthenticateWithFirebase(
      [this, onSuccess] {
        onConnectedToFirebase();
        if (onSuccess) onSuccess();
      },
      [this, onFailure] {
        _listenersRegistered = false;
        if (onFailure) onFailure();
      });
}

void TwitchExtensionManager::onConnectedToFirebase() {
  FirebaseManager* firebase = FirebaseManager::Instance();
  if (firebase == nullptr) return;
  // These two listeners are added before the reset is requested, while the request lists wait for
  // its completion, so no request is replayed from them until the reset is done.
  firebase->AddViewerListListener([this](const std::string& viewer) { onViewerAdded(viewer); });
  firebase->AddQueuedCreditsListener(
      [this](const std::string& viewer, int amount) { onCreditsUpdated(viewer, amount); });
  firebase->ResetAllGameData([this] {
    // This runs later than the code around it, so the manager is looked up again instead of
    // reusing the pointer from above.
    FirebaseManager* backend = FirebaseManager::Instance();
    if (backend == nullptr) return;
    backend->AddListEventListener<SpawnEnemyExtensionTwitchRequest>(
        "spawns", [this](const SpawnEnemyExtensionTwitchRequest& request) { OnSpawnEnemy(request); });
    backend->AddListEventListener<ExtensionTwitchRequest>(
        "clones", [this](const ExtensionTwitchRequest& request) { OnClone(request); });
    backend->AddListEventListener<GameOverBetExtensionTwitchRequest>(
        "gameOverBets", [this](const GameOverBetExtensionTwitchRequest& request) { OnGameOverBet(request); });
    backend->AddListEventListener<KillerBetExtensionTwitchRequest>(
        "killerBets", [this](const KillerBetExtensionTwitchRequest& request) { OnKillerBet(request); });
    // A streamer who logs out and in again comes through here a second time; the flag keeps a
    // single restart listener, so one restart refreshes the round once.
    if (!_refreshesOnRestart) {
      if (GlobalEventManager* events = GlobalEventManager::Instance())
        events->AddEventListener(GlobalEvents::GameRestarted,
                                 GlobalEventManager::Callback::Bind(this, &TwitchExtensionManager::RefreshRoundInfo));
      _refreshesOnRestart = true;
    }
  });
}

void TwitchExtensionManager::OnDestroy() {
  // Disconnect calls this as well as the engine, so the flag makes a second call harmless. The
  // removal binds the same object and method as the registration did.
  if (!_refreshesOnRestart) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->RemoveEventListener(GlobalEvents::GameRestarted,
                                GlobalEventManager::Callback::Bind(this, &TwitchExtensionManager::RefreshRoundInfo));
  _refreshesOnRestart = false;
}

void TwitchExtensionManager::Disconnect() {
  OnDestroy();
  // Has to come before the flag is cleared, because sendGameInfo drops everything once
  // _listenersRegistered is false.
  SendGameIsConnected(false);
  // A new log-in opens the streams again.
  _listenersRegistered = false;
}

// ---- the game's view

ExtensionGameInfo& TwitchExtensionManager::gameInfo() {
  // Each caller gets a reference to the same record, so values set by one method are still there
  // when another sends it.
  if (!_hasGameInfo) {
    _gameInfo = ExtensionGameInfo();
    _hasGameInfo = true;
  }
  return _gameInfo;
}

const ExtensionGameInfo& TwitchExtensionManager::GetGameInfo() { return gameInfo(); }

void TwitchExtensionManager::sendGameInfo() {
  // Nothing goes out before the extension's backend was reached.
  if (!_listenersRegistered) return;
  if (FirebaseManager* firebase = FirebaseManager::Instance()) firebase->UpdateGameInfo(gameInfo());
}

void TwitchExtensionManager::RefreshRoundInfo() {
  // Fills the record from whichever managers exist. Where one is missing, its fields mostly keep
  // their earlier values, but the level number and the tier name are always set anew.
  ExtensionGameInfo& info = gameInfo();
  info.gameIsConnectedAndStarted = true;
  if (const TwitchCurrencyManager* coins = TwitchCurrencyManager::Instance())
    info.currentAnonymousCoins = coins->GetCurrentAnonymousCoins();
  if (const TwitchManager* twitch = TwitchManager::Instance()) info.startingCoins = twitch->GetNewViewerStartingCoins();
  const LevelManager* levels = LevelManager::Instance();
  // The level being played is one past those won: 3 won gives 4, and without a level manager it is
  // 1.
  info.currentLevelNum = (levels != nullptr ? levels->GetNumberOfLevelsWon() : 0) + 1;
  const EndlessModeManager* endless = EndlessModeManager::Instance();
  const EndlessTierDescription* tier = endless != nullptr ? endless->GetCurrentDifficultyDescription() : nullptr;
  info.currentTierName = tier != nullptr ? tier->TierDescription : "";
  // The record outlives the round, so the name is reset on an ordinary level; otherwise a workshop
  // level's value would linger.
  if (levels != nullptr && levels->IsWorkshopLevel()) {
    info.currentWorkshopLevelName = "";
  } else {
    info.currentWorkshopLevelName.reset();
  }
  if (const TwitchEnemySpawnManager* spawner = TwitchEnemySpawnManager::Instance()) {
    info.numEnemiesSpawned = spawner->GetNumEnemiesSpawned();
    info.maxEnemiesPerRound = spawner->MaxEnemiesPerRound;
    info.spawnableEnemies = spawner->GetSpawnableEnemies();
    info.eliteBitCosts = spawner->GetEnemyBitCosts();
    info.spawnCoinCosts = spawner->GetEnemyCoinCosts();
  }
  if (GameDataManager* data = GameDataManager::Instance())
    info.clonesCreated = data->GetNumberOfClonesSpawnedByTwitchAudience();
  info.maxSpawnsPerPlayer = 1;
  sendGameInfo();
}

void TwitchExtensionManager::UpdateSpawnQueue(const std::vector<TwitchSpawnRequestHandle>& gameSpawnQueue) {
  ExtensionSpawnQueuePreview& preview = gameInfo().spawnQueuePreview;
  // The preview is rebuilt from nothing at each call: a queue of 8 gives 5 entries and a count of
  // 8. It is filled even when not connected, so a later send carries the current queue. The
  // handles must not be null.
  preview.queuedEnemies.clear();
  for (std::size_t i = 0; i < gameSpawnQueue.size() && i < QueuePreviewLength; ++i)
    preview.queuedEnemies.push_back(gameSpawnQueue[i]->ExtensionEnemyFromSpawnData());
  preview.numEnemiesInQueue = static_cast<int>(gameSpawnQueue.size());
  if (FirebaseManager* firebase = FirebaseManager::Instance(); firebase != nullptr && _listenersRegistered)
    firebase->UpdateSpawnStatuses(gameSpawnQueue);
  sendGameInfo();
}

int TwitchExtensionManager::GetPlayerBits(const std::string& username) const {
  const auto found = _queuedBits.find(LowerCased(username));
  return found != _queuedBits.end() ? found->second : 0;
}

void TwitchExtensionManager::DispatchCoinUpdate(const std::string& userName, int numCoins) {
  // Viewers who haven't opened the extension get no coin writes. The set holds lower-cased names,
  // so the lookup lower-cases too, while the name is passed on as given.
  if (!_connectedUsers.contains(LowerCased(userName))) return;
  if (FirebaseManager* firebase = FirebaseManager::Instance()) firebase->SendCoinUpdate(userName, numCoins);
}

void TwitchExtensionManager::SetAnonymousPlayerCoins(int newAmount) {
  gameInfo().currentAnonymousCoins = newAmount;
  sendGameInfo();
}

void TwitchExtensionManager::ResetAnonymousPlayerCoins(int newAmount) {
  ExtensionGameInfo& info = gameInfo();
  info.resetAnonymousCoins = newAmount;
  info.currentAnonymousCoins = newAmount;
  // A fresh identifier marks each reset as a new one: two resets to 500 carry equal amounts and
  // differ only here.
  info.resetAnonymousCoinsGuid = engine::Guid::NewGuid();
  sendGameInfo();
}

void TwitchExtensionManager::SendGameIsConnected(bool isConnected) {
  gameInfo().gameIsConnectedAndStarted = isConnected;
  sendGameInfo();
}

void TwitchExtensionManager::DispatchInitialData() {
  const TwitchCurrencyManager* coins = TwitchCurrencyManager::Instance();
  if (coins != nullptr)
    for (const std::string& viewer : _connectedUsers) DispatchCoinUpdate(viewer, coins->GetNumCoins(viewer));
  RefreshRoundInfo();
}

void TwitchExtensionManager::SendTwitchActionResponse(const std::string& message) {
  _lastResponse = message;
  // The viewer and type are set only while SendFirebaseChatCommand delivers a message, so a reply
  // must be made during that delivery to reach its viewer. The message type serves as the name of
  // the request list.
  if (FirebaseManager* firebase = FirebaseManager::Instance())
    firebase->SendViewerResponse(_lastMessageUser, _lastMessageType, message);
}

void TwitchExtensionManager::ClearRound() {
  FirebaseManager* firebase = FirebaseManager::Instance();
  if (firebase != nullptr && _listenersRegistered) firebase->CallFirebaseFunction("/clearRound", std::nullopt);
}

void TwitchExtensionManager::MarkEnemySpawned(const std::string& username) {
  FirebaseManager* firebase = FirebaseManager::Instance();
  if (firebase != nullptr && _listenersRegistered)
    firebase->CallFirebaseFunction("/enemySpawned", std::map<std::string, std::string>{{"viewerUsername", username}});
}

// ---- the extension's requests

void TwitchExtensionManager::onViewerAdded(const std::string& username) {
  const std::string viewer = LowerCased(username);
  if (!IsReplayableName(viewer)) return;
  // Inserted before the coin checks, so a viewer who arrives while coins aren't listening yet is
  // still covered by DispatchInitialData. DispatchCoinUpdate below also ignores names outside this
  // set.
  _connectedUsers.insert(viewer);
  TwitchCurrencyManager* coins = TwitchCurrencyManager::Instance();
  if (coins == nullptr || !coins->IsListening()) return;
  coins->EnsureWatcherForUserName(viewer);
  DispatchCoinUpdate(viewer, coins->GetNumCoins(viewer));
}

void TwitchExtensionManager::onCreditsUpdated(const std::string& username, int amount) {
  if (username.empty()) return;
  // The amount replaces the stored one and isn't added to it: 200 followed by 150 leaves 150. The
  // spawner is told afterwards, so it finds the new value.
  _queuedBits[LowerCased(username)] = amount;
  if (TwitchEnemySpawnManager* spawner = TwitchEnemySpawnManager::Instance()) spawner->UpdateBitsAndQueuePositions();
}

void TwitchExtensionManager::SendFirebaseChatCommand(const std::string& objUsername, const std::string& objMessageType,
                                                     const std::string& fullCommand) {
  const std::string viewer = LowerCased(objUsername);
  if (!IsReplayableName(viewer)) {
    engine::Debug::LogWarning("TwitchExtensionManager: a request from an invalid viewer name is not replayed");
    return;
  }
  TwitchChatClient* client = TwitchChatClient::Instance();
  if (client == nullptr) return;
  // From here until the two clears, IsProcessingExtensionMessage() is true and replies go to this
  // viewer. Without the clears, replies to ordinary chat would be taken for answers to this
  // request.
  _lastMessageUser = viewer;
  _lastMessageType = objMessageType;
  ChatMessage message;
  message.SenderName = viewer;
  if (const TwitchManager* twitch = TwitchManager::Instance()) message.ChannelName = twitch->CurrentChannelName();
  message.PlainText = fullCommand;
  message.TextWithoutEmotes = fullCommand;
  client->Chat().DeliverMessage(message);
  _lastMessageUser.clear();
  _lastMessageType.clear();
}

void TwitchExtensionManager::OnSpawnEnemy(const SpawnEnemyExtensionTwitchRequest& request) {
  // The rider is optional, but one that is given must name a robot too; otherwise the whole
  // request is dropped, not just the rider.
  if (!NamesSpawnID(request.enemyType) || (!request.rider.empty() && !NamesSpawnID(request.rider))) {
    engine::Debug::LogWarning("TwitchExtensionManager: a spawn request names no robot and is not replayed");
    return;
  }
  // The words follow a fixed order: an ally x with rider y and armor becomes "!spawnally x y
  // armor", and a plain enemy x becomes "!spawn x".
  std::string command = request.isAlly ? "!spawnally" : "!spawn";
  command += " " + request.enemyType;
  if (!request.rider.empty()) command += " " + request.rider;
  if (request.hasArmor) command += " armor";
  SendFirebaseChatCommand(request.username, request.messageType, command);
  if (TwitchEnemySpawnManager* spawner = TwitchEnemySpawnManager::Instance()) spawner->UpdateBitsAndQueuePositions();
}

void TwitchExtensionManager::OnClone(const ExtensionTwitchRequest& request) {
  SendFirebaseChatCommand(request.username, request.messageType, "!clone");
}

void TwitchExtensionManager::OnGameOverBet(const GameOverBetExtensionTwitchRequest& request) {
  // Both parts are checked before the text is built, so tier t with amount 50 gives exactly
  // "!betgameover t 50".
  if (!NamesTier(request.tier) || !IsBetAmount(request.betAmount)) {
    engine::Debug::LogWarning("TwitchExtensionManager: a game-over bet names no tier or amount and is not replayed");
    return;
  }
  SendFirebaseChatCommand(request.username, request.messageType,
                          "!betgameover " + request.tier + " " + std::to_string(request.betAmount));
}

void TwitchExtensionManager::OnKillerBet(const KillerBetExtensionTwitchRequest& request) {
  if (!NamesSpawnID(request.enemyType) || !IsBetAmount(request.betAmount)) {
    engine::Debug::LogWarning("TwitchExtensionManager: a killer bet names no robot or amount and is not replayed");
    return;
  }
  SendFirebaseChatCommand(request.username, request.messageType,
                          "!betkiller " + request.enemyType + " " + std::to_string(request.betAmount));
}
