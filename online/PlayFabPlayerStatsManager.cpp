/*
 * Fetches the last-bot-standing win count after each login and keeps it in a map by player id. The
 * login handler calls LoadPlayerStats, whose answer goes to onStatisticsReceived or
 * onStatisticsFailed, and the getters read the map without starting a request.
 */
#include "online/PlayFabPlayerStatsManager.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/Log.h"
#include "online/MultiplayerLoginManager.h"

void PlayFabPlayerStatsManager::Initialize() {
  if (_hasAddedEventListeners) return;
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr) return;
  events->AddEventListener(GlobalEvents::PlayfabLoginSuccess,
                           GlobalEventManager::Callback::Bind(this, &PlayFabPlayerStatsManager::onLoginSuccess));
  _hasAddedEventListeners = true;
}

void PlayFabPlayerStatsManager::OnDestroy() {
  // Set before the early return, so that an answer arriving late is dropped even if the listener
  // was never added.
  _hasBeenDestroyed = true;
  if (!_hasAddedEventListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->RemoveEventListener(GlobalEvents::PlayfabLoginSuccess,
                                GlobalEventManager::Callback::Bind(this, &PlayFabPlayerStatsManager::onLoginSuccess));
  _hasAddedEventListeners = false;
}

void PlayFabPlayerStatsManager::onLoginSuccess() { LoadPlayerStats(MultiplayerLoginManager::GetLocalPlayFabID()); }

void PlayFabPlayerStatsManager::LoadPlayerStats(const std::string& playFabID, std::function<void()> completeCallback) {
  // A blank id ends the call without running completeCallback.
  if (playFabID.find_first_not_of(" \t\r\n") == std::string::npos) return;
  const engine::Ref<PlayFabPlayerStatsManager> self(this);
  services::PlayFabClientAPI::GetPlayerStatistics(
      {LastBotStandingWinsKey},
      [self, playFabID, completeCallback](const std::vector<services::StatisticValue>& statistics) {
        if (PlayFabPlayerStatsManager* manager = self.get())
          manager->onStatisticsReceived(playFabID, statistics, completeCallback);
      },
      [self](const services::PlayFabError& error) {
        if (PlayFabPlayerStatsManager* manager = self.get()) manager->onStatisticsFailed(error);
      });
}

void PlayFabPlayerStatsManager::onStatisticsReceived(const std::string& playFabID,
                                                     const std::vector<services::StatisticValue>& statistics,
                                                     const std::function<void()>& completeCallback) {
  if (_hasBeenDestroyed) return;
  // Indexing creates a zeroed record for a new id even when the answer lacks the statistic. From
  // then on GetPlayerStats returns a record with 0 wins instead of null.
  PlayFabPlayerStats& record = _playerStats[playFabID];
  for (const services::StatisticValue& statistic : statistics) {
    if (statistic.StatisticName != LastBotStandingWinsKey) continue;
    record.LastBotStandingWins = statistic.Value;
    record.LastBotStandingWinsVersion = statistic.Version;
  }
  // Runs after the record is filled, so the callback can already read the new values; the failure
  // path does not run it.
  if (completeCallback) completeCallback();
}

void PlayFabPlayerStatsManager::onStatisticsFailed(const services::PlayFabError& error) {
  // An unavailable service leads to a new authorization instead of a warning. If that raises the
  // login event, onLoginSuccess requests the statistics again.
  if (error.Is(services::PlayFabErrorCode::ServiceUnavailable)) {
    MultiplayerLoginManager::AuthorizeWithPlayfab(false);
    return;
  }
  engine::Debug::LogWarning(error.GenerateErrorReport());
}

const PlayFabPlayerStats* PlayFabPlayerStatsManager::GetPlayerStats(const std::string& playFabID) const {
  if (playFabID.empty()) return nullptr;
  const auto found = _playerStats.find(playFabID);
  // The pointer leads into the map itself, where adding other players does not move it, and a
  // later load for the same id changes the values behind it.
  return found != _playerStats.end() ? &found->second : nullptr;
}

const PlayFabPlayerStats* PlayFabPlayerStatsManager::GetLocalPlayerStats() const {
  return GetPlayerStats(MultiplayerLoginManager::GetLocalPlayFabID());
}
