/*
 * Keeps the local player's ban notice and exclusive emotes current by asking the backend for them
 * after each login. Initialize subscribes to the login event, whose handler requests two read-only
 * keys, and the answer goes to onPlayerDataReceived. That method stores the notice first and the
 * emotes second, then announces that the data is loaded. The emote queries only search what the
 * last readable answer left in the map, so they return false until one has arrived.
 */
#include "online/PlayFabPlayerDataManager.h"

#include <algorithm>
#include <stdexcept>

#include "core/ErrorManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/Log.h"
#include "online/MultiplayerLoginManager.h"

namespace {

// An empty string counts as blank too, because the search then finds no character and returns
// npos.
bool isBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

void PlayFabPlayerDataManager::Initialize() {
  if (_hasAddedEventListeners) return;
  GlobalEventManager* events = GlobalEventManager::Instance();
  // The flag is still false here, so a later call can subscribe once the event manager exists.
  if (events == nullptr) return;
  events->AddEventListener(GlobalEvents::PlayfabLoginSuccess,
                           GlobalEventManager::Callback::Bind(this, &PlayFabPlayerDataManager::onLoginSuccess));
  _hasAddedEventListeners = true;
}

void PlayFabPlayerDataManager::OnDestroy() {
  if (!_hasAddedEventListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->RemoveEventListener(GlobalEvents::PlayfabLoginSuccess,
                                GlobalEventManager::Callback::Bind(this, &PlayFabPlayerDataManager::onLoginSuccess));
  _hasAddedEventListeners = false;
}

void PlayFabPlayerDataManager::onLoginSuccess() { LoadPlayerData(MultiplayerLoginManager::GetLocalPlayFabID()); }

void PlayFabPlayerDataManager::LoadPlayerData(const std::string& playFabID) {
  if (isBlank(playFabID)) return;
  const engine::Ref<PlayFabPlayerDataManager> self(this);
  services::PlayFabClientAPI::GetUserReadOnlyData(
      playFabID, {"banOrWarningMessage", "exclusiveEmotes"},
      [self](const services::PlayFabClientAPI::UserData& data) {
        // The answer can arrive after this object is gone, so it is handled only if the reference
        // still yields a manager.
        if (PlayFabPlayerDataManager* manager = self.get()) manager->onPlayerDataReceived(data);
      },
      [](const services::PlayFabError& error) { engine::Debug::LogWarning(error.GenerateErrorReport()); });
}

void PlayFabPlayerDataManager::onPlayerDataReceived(const services::PlayFabClientAPI::UserData& data) {
  if (data.empty()) return;
  // Declared outside the try block so that the handler below can log the raw text next to the
  // error.
  std::string banText;
  try {
    const auto ban = data.find("banOrWarningMessage");
    if (ban != data.end()) {
      banText = ban->second.Value;
      std::string problem;
      const std::optional<BanOrWarningMessage> record = BanOrWarningMessage::FromJson(banText, problem);
      if (!record) throw std::runtime_error(problem);
      // Assigned only after the text has parsed, so a bad record leaves the earlier notice in
      // place.
      _banOrWarningMessage = record;
      if (GlobalEventManager* events = GlobalEventManager::Instance())
        events->Dispatch(GlobalEvents::PlayfabPlayerBanOrWarningFound);
    }
    const auto emotes = data.find("exclusiveEmotes");
    if (emotes != data.end() && !isBlank(emotes->second.Value)) {
      std::vector<std::string> ids;
      const std::string& text = emotes->second.Value;
      // Splits at commas and drops empty pieces but does not trim spaces. For "a,,b" the start
      // goes 0, 2, 3, then 5, which ends the loop with "a" and "b".
      for (std::size_t start = 0; start <= text.size();) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        if (comma > start) ids.push_back(text.substr(start, comma - start));
        start = comma + 1;
      }
      // Replaces the account's whole list; a missing or blank value never gets here and keeps the
      // old one.
      _playerExlusiveEmotesUnlocked[MultiplayerLoginManager::GetLocalPlayFabID()] = std::move(ids);
    }
    if (GlobalEventManager* events = GlobalEventManager::Instance())
      events->Dispatch(GlobalEvents::PlayfabPlayerDataLoaded);
  } catch (const std::exception& e) {
    // A bad record: the keys after it in this answer are not read.
    if (ErrorManager* errors = ErrorManager::Instance()) errors->LogExceptionWithoutPausingGame(e, banText);
    engine::Debug::LogWarning("[PlayFabPlayerDataManager] the player data does not read: {}", e.what());
  }
}

bool PlayFabPlayerDataManager::IsPlayerExclusiveEmoteUnlocked(const std::string& playFabID,
                                                              const std::string& emoteID) const {
  if (isBlank(playFabID) || isBlank(emoteID)) return false;
  const auto found = _playerExlusiveEmotesUnlocked.find(playFabID);
  if (found == _playerExlusiveEmotesUnlocked.end()) return false;
  return std::find(found->second.begin(), found->second.end(), emoteID) != found->second.end();
}

bool PlayFabPlayerDataManager::IsPlayerExclusiveEmoteUnlocked(const std::string& emoteID) const {
  return IsPlayerExclusiveEmoteUnlocked(MultiplayerLoginManager::GetLocalPlayFabID(), emoteID);
}
