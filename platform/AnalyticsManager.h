#pragma once
// The one way the game records telemetry: a named event with a map of
// values, to which the manager adds the context (version, level, lift
// target, language, game mode) and which it hands to the engine's analytics
// service and/or posts to the log-collection service, one form post per
// event. It raises "LevelWon", "PlayerKilled" and "UpgradeSelected" from the
// bus, sends "GameStart" once per process and a "GameModeUpdate" heartbeat
// every 60 s of real time. The static operations are what other code calls;
// without a manager in the scene they record nothing.

#include <string>
#include <string_view>

#include "core/Singleton.h"
#include "services/analytics/AnalyticsService.h"

class Character;
class UpgradeDescription;

// The pings of the match's players (none: the defaults).
struct PingStats {
  int min = 2147483647;
  int max = -2147483647 - 1;
  float avg = 0.0f;
  static PingStats Default() { return PingStats{}; }
  friend bool operator==(const PingStats&, const PingStats&) = default;
};

class AnalyticsManager : public Singleton<AnalyticsManager> {
 public:
  using EventData = services::analytics::EventData;
  using EventValue = services::analytics::EventValue;

  static constexpr float GameModeUpdateInterval = 60.0f;

  bool SendDataToEngineAnalytics = true;
  bool SendEventDataToLoggly = true;

  // The single exit: adds the context fields and hands the event to the sinks.
  void LogEvent(const std::string& eventName, EventData& data);

  void OnMainMenuEnter();
  static void OnGameModeEnter(std::string_view modeName);
  static void OnExitGame();
  static void LogNonCrashingError(std::string_view type, std::string_view error);
  static void LogWWWError(std::string_view wwwError, std::string_view url);
  static void LogTwitchChatInfo(std::string_view channelName, int numChatters, int numChattersDigits);
  static void LogDebugEvent(std::string_view eventName, std::string_view details);
  // "SuccessfulConnection": "Relay" or "Direct" and the seconds since matchmaking started.
  static void LogSuccessfulConnectionEvent(std::string_view connectionType, float timeToConnect);
  static void LogMatchCreationRequest(std::string_view serverID, std::string_view challenges,
                                      std::string_view exclusivity, std::string_view region, std::string_view gameMode,
                                      bool isPrivate, std::string_view gameID, std::string_view creator);
  static void LogTitleScreenSurveyEvent(std::string_view eventName, std::string_view answer,
                                        std::string_view followUpAnswer);
  // "WebLinkButtonClicked" with the raw address and its host (empty when the address does not parse).
  static void LogWebLinkButtonClickedEvent(std::string_view url);
  // Sends nothing in this edition.
  static void LogLastBotStandingVictory(std::string_view, int, bool, int, int, bool) {}

  PingStats GetPingStats() const;
  void logEventWithMergedDictionaries(const std::string& eventName, EventData data1, const EventData& data2);
  // The context of a last-bot-standing event: nothing in this edition.
  static EventData getLastBotStandingContextData(const Character* robot, std::string_view playFabID);
  void scheduleNextGameModeUpdate();

  // The host of an absolute address ("https://example.org:8080/a" gives
  // "example.org"); throws std::invalid_argument when there is none.
  static std::string HostOf(std::string_view address);
  // The form posted for an event (fields in order).
  static std::vector<std::pair<std::string, std::string>> FormFields(const std::string& eventName,
                                                                     const EventData& data);
  static bool HasSentGameStartEvent() { return _hasSentGameStartEvent; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static void log(const std::string& eventName, EventData data);
  static void logWithProgress(const std::string& eventName, const EventData& own);
  static EventData getMetagameProgress();
  void SendDataToLoggly(const std::string& eventName, const EventData& data);
  void onGameModeUpdate();
  void onLevelDefeated();
  void onPlayerKilled();
  void onCharacterKilled(Character*) {}
  void onUpgradeCompleted(UpgradeDescription* upgrade);

  float _nextGameModeUpdateTime = 0.0f;
  bool _listening = false;
  static inline bool _hasSentGameStartEvent = false;
};
