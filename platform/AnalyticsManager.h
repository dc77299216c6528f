#pragma once
// The game's analytics. What is here so far: the events the interface logs,
// written to the log (the record of an expected failure as a warning); the
// analytics service comes with the platform code.

#include <string>
#include <string_view>

#include "engine/Log.h"

class AnalyticsManager {
 public:
  static void LogNonCrashingError(std::string_view errorName, std::string_view details) {
    engine::Debug::LogWarning("[AnalyticsManager] {}: {}", errorName, details);
  }
  // "WebLinkButtonClicked" with the raw address and its host (empty when the
  // address does not parse).
  static void LogWebLinkButtonClickedEvent(std::string_view address);
  // "ExitGame" with whether the player is alive and the story progress.
  static void OnExitGame();
  // "GameModeEnter" with the mode entered and the story progress.
  static void OnGameModeEnter(std::string_view modeName);
  // "SuccessfulConnection": how the client reached the match's server
  // ("Relay" or "Direct") and the seconds it took from the matchmaking start.
  static void LogSuccessfulConnectionEvent(std::string_view connectionType, float secondsSinceMatchmakingStart) {
    engine::Debug::Log("[AnalyticsManager] SuccessfulConnection: {} after {:.1f} s", connectionType,
                       secondsSinceMatchmakingStart);
  }
  // "MatchCreationRequest" with the match's values and the local backend id as "matchCreator".
  static void LogMatchCreationRequest(std::string_view serverID, std::string_view challenges,
                                      std::string_view exclusivity, std::string_view region, std::string_view gameMode,
                                      bool isPrivate, std::string_view gameID, std::string_view creator) {
    engine::Debug::Log(
        "[AnalyticsManager] MatchCreationRequest: matchServerID={} matchChallenges={} matchExclusivity={} "
        "matchRegion={} matchGameMode={} matchIsPrivate={} matchGameID={} matchCreator={}",
        serverID, challenges, exclusivity, region, gameMode, isPrivate, gameID, creator);
  }
  static void LogDebugEvent(std::string_view eventName, std::string_view value) {
    engine::Debug::Log("[AnalyticsManager] {}: {}", eventName, value);
  }
  // The host of an absolute address ("https://example.org:8080/a" gives
  // "example.org"); empty when there is none.
  static std::string HostOf(std::string_view address);
};
