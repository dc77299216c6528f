#pragma once
// Viewers' coins ("Zarnik Coins") in a streamer game: a balance per viewer,
// keyed by the lower-cased name, a coin at a fixed rate for every viewer seen
// lately, a starting balance for new viewers, the "!coins" answers (gathered
// into reports while the chat is busy), the streamer's and moderators'
// "!givecoins" and "!setcoins", and the saved table "TwitchWatcherData".

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "core/persistence/records/TwitchWatcherInfo.h"
#include "services/http/HttpClient.h"
#include "streaming/chat/TwitchChatClient.h"

class TwitchCurrencyManager : public Singleton<TwitchCurrencyManager> {
 public:
  float SecondsBetweenTwitchUpdates = 60.0f;
  float SecondsBetweenSaving = 5.0f;
  float SecondsBeforeActiveWatcherTimeout = 600.0f;
  float SecondsBetweenTwitchAnalyticsUpdates = 300.0f;
  int CoinUpdateMessageSizeLimit = 450;
  int SecondsBetweenHighTrafficCoinUpdates = 10;

  void Initialize();
  bool IsListening() const { return _hasAddedChatListener; }

  int GetNumCoins(const std::string& userName) const;
  void DeductCoins(const std::string& userName, int numCoins);
  void IncreaseCoinsForWatcher(const std::string& userName, int numCoins);
  void SetCoinsForWatcher(const std::string& userName, int numCoins);
  void SetCoinsForAllKnownWatchers(int numCoins);
  void IncreaseCoinsForActiveWatchers(int numCoins);
  void EnsureWatcherForUserName(const std::string& userName);
  void OnUserSeen(const std::string& userName);
  bool HasWatcherWithName(const std::string& userName) const;
  const TwitchWatcherInfo* GetWatcherInfo(const std::string& userName) const;
  int GetCurrentAnonymousCoins() const { return _currentAnonymousCoins; }

  void Update() override;

 private:
  using WatcherMap = std::map<std::string, TwitchWatcherInfo>;

  void onTwitchChatMessage(const ChatMessage& message);
  void onUserJoinedChannel(std::string_view viewer);
  bool VerifyUserIsStreamerOrModOrComplain(const ChatMessage& message);
  void HandleAdminCommand(const ChatMessage& message, bool give);
  void UpdateCoinReportMessage();
  void MarkDirty();
  void SendCoinsToExtension(const std::string& userName) const;
  void Save();
  void OnExit();
  void StartChatterListRefresh();
  void ReadChatterList(const services::HttpResponse& response);
  TwitchWatcherInfo* Find(const std::string& userName);

  std::unique_ptr<WatcherMap> _knownWatchers;
  std::map<std::string, float> _activeUsersLastSeen;
  bool _hasAddedChatListener = false;
  bool _hasExited = false;
  float _nextCoinIncrease = 0.0f;
  float _nextSaveTime = -1.0f;
  float _nextTwitchUpdate = 0.0f;
  float _nextTwitchAnalyticsUpdate = 0.0f;
  float _maxNumChattersDigitsReported = 0.0f;
  // How many names the chatter list gave when it was last logged.
  std::size_t _chattersLogged = 0;
  float _minNextCoinUpdateTime = 0.0f;
  std::vector<std::string> _playersRequestingCoinUpdate;
  int _currentAnonymousCoins = 0;
  std::vector<std::shared_ptr<services::HttpResponse>> _chatterRequests;
};
