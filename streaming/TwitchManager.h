#pragma once
// The streamer mode's link to the chat of the streamer's own channel: logs the
// streamer in, watches the chat server's status lines, confirms the log-in
// with the extension, reports success or failure on the event bus, keeps the
// streamer's settings (TwitchData) and is the one exit for every chat reply
// of the streamer mode (the throttled queue, or the extension while one of its
// requests is replayed).

#include <string>

#include "core/Singleton.h"
#include "core/persistence/records/TwitchData.h"
#include "services/chat/ChatMessage.h"

// The argument of "TwitchLoginFailed".
struct TwitchLoginFailureReason {
  std::string ShortExplanation;
  std::string LongerTip;
};

class TwitchManager : public Singleton<TwitchManager> {
 public:
  static constexpr int TwitchMaxCharsPerMessage = 500;
  static constexpr float SecondsBeforeConnectionAttemptTimeout = 20.0f;

  std::string OverrideChannelName;
  bool DefaultAudienceVotesOnUpgrades = true;
  float DefaultSubscribersGuaranteedSelection = 0.5f;
  int DefaultCoinsEarnedPerMinute = 10;
  int DefaultNewViewerStartingCoins = 100;
  bool DefaultModsCanAdmin = true;
  bool DefaultEliteBotsCostBits = false;

  // Once, when the gameplay scene starts.
  void Initialize();
  void LogIn(const std::string& username, const std::string& authToken);
  void LogOut();

  bool IsConnected() const { return _isConnected; }
  bool IsAttemptingConnection() const { return _currentlyAttemptingConnection; }
  const std::string& CurrentChannelName() const { return _currentChannelName; }
  std::string GetUserName() const;
  std::string GetStreamerName() const { return GetUserName(); }
  // The token as typed, or without its "oauth:" prefix (only when it has one).
  std::string GetOauthToken(bool includeOauth) const;

  bool GetAudienceVotesOnUpgrades() const { return _data.AudienceVotesOnUpgrades; }
  float GetSubscribersGuaranteedSelection() const { return _data.SubscribersGuaranteedSelection; }
  int GetCoinsEarnedPerMinute() const { return _data.CoinsEarnedPerMinute; }
  int GetNewViewerStartingCoins() const { return _data.NewViewerStartingCoins; }
  bool GetModsCanAdmin() const { return _data.ModsCanAdmin; }
  bool GetEliteBotsCostBits() const { return _data.EliteBotsCostBits; }
  void SetAudienceVotesOnUpgrades(bool value);
  void SetSubscribersGuaranteedSelection(float value);
  void SetCoinsEarnedPerMinute(int value);
  void SetNewViewerStartingCoins(int value);
  void SetModsCanAdmin(bool value);
  void SetEliteBotsCostBits(bool value);
  const TwitchData& Data() const { return _data; }

  // The enemy vote closed: the arena camera snaps to the commentators and the player's camera moves back.
  void OnTwitchEnemyVotingFinished();

  void EnqueueChatMessage(const std::string& message);
  void EnqueueChatMessageIfLowTraffic(const std::string& message);
  // Posts at once to the streamer's channel; only the throttled queue calls it.
  void SendChatMessage(const std::string& message);

  void Update() override;

 private:
  void onTwitchServerMessage(const services::chat::ChatServerMessage& message);
  void Fail(const std::string& shortExplanation, const std::string& longerTip);
  void SaveData();
  void DisconnectChat();

  bool _isInitialized = false;
  bool _isConnected = false;
  TwitchData _data;
  std::string _currentChannelName;
  float _lastConnectionAttemptStart = 0.0f;
  bool _currentlyAttemptingConnection = false;
};
