#pragma once
// Who is streaming the game on Twitch, and whether one of our developers is
// live. The backend's title data carries three ready-made lists (the game's
// live streams, the developers' live streams, their recorded streams); this
// manager copies them, keeps only the developer streams in an accepted
// category, drops repeated recordings, and refreshes every
// `WaitBetweenRefreshes` seconds of real time when no round is being played
// (or the game is paused). Nothing runs on console builds.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/core/Template.h"
#include "flow/progression/PlayfabLevelDownloadManager.h"

class TwitchWhoIsLiveManager : public Singleton<TwitchWhoIsLiveManager> {
 public:
  // One panel template per developer, in priority order; each carries the
  // developer's Twitch user id as its "DeveloperUserID" value.
  std::vector<engine::Template> DeveloperLiveTemplates;
  float WaitBetweenRefreshes = 60.0f;

  // The accepted categories of developer streams (settings; an empty id
  // accepts nothing).
  static const std::string& VornakGameId();
  static const std::string& FrostwickGameId();
  static const std::string& CreativeGameId();
  static const std::string& GameDevelopmentGameId();
  static const std::string& GameDevSoftwareGameId();

  void RefreshLiveTwitchStreams();
  void TriggerRefreshNextUpdate();
  // Takes the recorded streams from the title data; a list that cannot be
  // read is logged and the current one kept.
  void UpdateDevVideos();

  bool IsDeveloperUserIDLive(int twitchUserID) const;
  const engine::Template* GetActiveDeveloperLiveTemplate() const;
  bool IsAnyDeveloperLive() const { return GetActiveDeveloperLiveTemplate() != nullptr; }
  const TwitchStreamInfo* GetActiveDevStreamInfo() const;
  std::vector<TwitchStreamInfo> GetStreamAndDevInfos() const;
  bool IsUserIDLive(int twitchUserID) const;

  bool HasRetrievedLiveUsers() const { return _hasEverRetirevedLiveUsers; }
  bool HasRetrievedLiveDevelopers() const { return _hasEverRetirevedLiveDevelopers; }
  const std::optional<std::vector<TwitchVideoInfo>>& GetDevVideos() const { return _devVideos; }
  const std::vector<TwitchStreamInfo>& GetStreamInfos() const { return _streamInfos; }
  const std::vector<TwitchStreamInfo>& GetDevStreamInfos() const { return _devStreamInfos; }

  static void SetDevLiveDismissed() { _hasDismissedDevLiveNotificationThisSession = true; }
  static bool HasDismissedDevLiveNotificationsThisSession() { return _hasDismissedDevLiveNotificationThisSession; }
  // Forgets the dismissal (a new program run; tests).
  static void ResetSessionForTests() { _hasDismissedDevLiveNotificationThisSession = false; }

  // The developer's id a panel template carries (0 when none).
  static int DeveloperUserIDOf(const engine::Template& panelTemplate);
  // Whether a stream counts as a developer's live stream: an accepted
  // category and no "#lol" in its title.
  static bool IsAcceptedDevStream(const TwitchStreamInfo& stream);
  // The recordings without neighbours of the same date and title. Throws
  // std::invalid_argument for a date that cannot be read.
  static std::vector<TwitchVideoInfo> RemoveRepeatedVideos(const std::vector<TwitchVideoInfo>& videos);
  // The date of a Twitch time text ("2026-03-03T18:00:00Z" or "2026-03-03");
  // throws std::invalid_argument when it is none.
  static std::chrono::year_month_day ParseDate(const std::string& createdAt);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void refreshGameStreams();
  void refreshDevStreams();
  void takeDevVideos();
  static void logRefreshError(const std::exception& error, const char* text);
  static float now();

  std::vector<TwitchStreamInfo> _streamInfos;
  std::vector<TwitchStreamInfo> _devStreamInfos;
  std::optional<std::vector<TwitchVideoInfo>> _devVideos;
  bool _hasEverRetirevedLiveUsers = false;
  bool _hasEverRetirevedLiveDevelopers = false;
  float _timeForNextRefresh = 0.0f;
  bool _listening = false;
  static inline bool _hasDismissedDevLiveNotificationThisSession = false;
};
