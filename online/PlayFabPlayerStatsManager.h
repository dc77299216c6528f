#pragma once
// The players' backend statistics the game shows: the last-bot-standing win
// count ("LastBotStandingWinsLive"), read after each login and kept per
// backend player id until the scene is reloaded.

#include <functional>
#include <map>
#include <string>

#include "core/Singleton.h"
#include "services/playfab/PlayFabClientAPI.h"

struct PlayFabPlayerStats {
  int LastBotStandingWins = 0;
  unsigned LastBotStandingWinsVersion = 0;
};

class PlayFabPlayerStatsManager : public Singleton<PlayFabPlayerStatsManager> {
 public:
  static constexpr const char* LastBotStandingWinsKey = "LastBotStandingWinsLive";

  // Once: loads the local player's statistics at every "PlayfabLoginSuccess".
  void Initialize();
  // Blank id: nothing.
  void LoadPlayerStats(const std::string& playFabID, std::function<void()> completeCallback = {});
  // Null for a blank or unknown id.
  const PlayFabPlayerStats* GetPlayerStats(const std::string& playFabID) const;
  const PlayFabPlayerStats* GetLocalPlayerStats() const;

  void onStatisticsReceived(const std::string& playFabID, const std::vector<services::StatisticValue>& statistics,
                            const std::function<void()>& completeCallback);
  void onStatisticsFailed(const services::PlayFabError& error);

 protected:
  void OnDestroy() override;

 private:
  void onLoginSuccess();

  std::map<std::string, PlayFabPlayerStats> _playerStats;
  bool _hasAddedEventListeners = false;
  bool _hasBeenDestroyed = false;
};
