#pragma once
// The backend's title data and its hosted levels. After every login the
// title data are read once: battle-royale levels hosted on the content store
// are made available one at a time (a local copy is used as it is), one of
// them may be forced as the override level, the built-in levels may leave
// the rotation, the server and matchmaker connections may be pointed at
// other versions per platform and version, and the title screen gets its
// message, videos, streams and the next live playtest.
//
// Hosted content paths are relative paths of plain segments ending ".json";
// anything else is refused and nothing is written. Content is fetched only
// over https, or from a local backend on the loopback address.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "core/persistence/JsonMapping.h"
#include "flow/levels/LevelDescription.h"

namespace engine {
class Texture2D;
}

struct TitleScreenMessageData {
  std::string Title;
  std::string Body;
  std::string ButtonText;
  std::string ButtonURL;
  std::int64_t CountDownToDateTicks = 0;
  std::string CountdownContext;
  std::string CountdownCompleteText;
  std::string ImageURL;
};
VORNAK_JSON_RECORD(TitleScreenMessageData, Title, Body, ButtonText, ButtonURL, CountDownToDateTicks, CountdownContext,
                   CountdownCompleteText, ImageURL)

struct ImageAndURLData {
  std::string ImageURL;
  std::string LinkURL;
};
VORNAK_JSON_RECORD(ImageAndURLData, ImageURL, LinkURL)

struct TwitchVideoInfo {
  std::string title;
  std::string created_at;
  std::string url;
  std::string thumbnail_url;

  // The preview address with "%{width}" and "%{height}" filled in.
  std::string GetThumbnailURL(int width, int height) const;
};
VORNAK_JSON_RECORD(TwitchVideoInfo, title, created_at, url, thumbnail_url)

struct TwitchVideoInfoList {
  std::vector<TwitchVideoInfo> data;
};
VORNAK_JSON_RECORD(TwitchVideoInfoList, data)

struct TwitchStreamInfo {
  int user_id = 0;
  std::string game_id;
  std::string title;
  int viewer_count = 0;
  std::string thumbnail_url;

  // The preview address with "{width}" and "{height}" filled in.
  std::string GetThumbnailURL(int width, int height) const;
  // The streamer's channel page: the channel base address followed by the
  // login name in the 320 x 180 preview address; empty when the address has
  // no login name in it or no base address is set.
  std::string GetLiveURL() const;
  // The login name of the 320 x 180 preview address (empty when none).
  std::string GetLoginName() const;
};
VORNAK_JSON_RECORD(TwitchStreamInfo, user_id, game_id, title, viewer_count, thumbnail_url)

class PlayfabLevelDownloadManager : public Singleton<PlayfabLevelDownloadManager> {
 public:
  using TitleData = std::map<std::string, std::string>;
  using Completion = std::function<void()>;
  using Failure = std::function<void(const std::string& errorType, const std::string& detail)>;
  using ThumbnailCallback = std::function<void(std::shared_ptr<engine::Texture2D>)>;

  // Folder under the data root in which downloaded levels live (scene data).
  std::string LocalLevelSaveFolder = "HostedLevels";

  void Initialize();
  // Requests the title data and acts on them (every login success does).
  void RefreshLevelsAndDownloadThem();
  // Applies one title-data answer (the request's result handler).
  void ApplyTitleData(const TitleData& titleData);
  void TryDownloadLevelWithPathAndAddToLevelManager(const std::string& onlineFileLevelPath, Completion onComplete,
                                                    Failure onFailure);
  void TryDownloadLevelThumbnail(const std::string& onlineFileLevelPath, ThumbnailCallback onThumbnail,
                                 Failure onFailure);

  // The value for this platform and version, else for this platform, else
  // the global one; empty when none.
  static std::string GetServerVersionOverride();
  static std::string GetMatchmakerEnvOverride();
  // "LBSIncludeStandardLevels" was exactly "true" in the last title data.
  static bool ShouldIncludeStandardLBSLevels() { return _shouldIncludeStandardLBSLevels; }
  static bool HasDownloadedRequiredLevels() { return _hasDownloadedAllRequiredLevels; }
  // -1 until the title data name it; 0 for a value that is no number.
  static std::int64_t GetNextPlaytestTimeTicks() { return _nextPlaytestTimeTicks; }

  bool HasDownloadedTitleData() const { return _hasDownloadedTitleData; }
  const std::shared_ptr<LevelDescription>& GetLastBotStandingOverrideLevel() const {
    return _lastBotStandingOverrideLevelDescription;
  }
  const std::vector<std::string>& GetLevelPathsWaitingToDownload() const { return _levelPathsWaitingToDownload; }
  const std::string& GetLivePlaytestStreamURL() const { return _livePlaytestStreamURL; }
  const std::optional<TitleScreenMessageData>& GetTitleScreenMessageData() const { return _titleScreenMessageData; }
  const std::optional<std::vector<ImageAndURLData>>& GetTikTokVideoData() const { return _tikTokVideos; }
  const std::optional<TwitchVideoInfoList>& GetTwitchDevVideos() const { return _twitchDevVideos; }
  const std::optional<std::vector<TwitchStreamInfo>>& GetTwitchDevStreams() const { return _twitchDevStreams; }
  const std::optional<std::vector<TwitchStreamInfo>>& GetTwitchGameStreams() const { return _twitchGameStreams; }

  // A content path may be stored: relative, plain segments of letters,
  // digits, '-', '_' and '.', no "..", ending ".json".
  static bool IsSafeContentPath(const std::string& contentPath);
  // A content link may be fetched: https, or http on the loopback address.
  static bool IsAllowedContentUrl(const std::string& url);

  // The sixteen keys of one title-data request.
  static std::vector<std::string> TitleDataKeys();
  // Clears the values kept across scene loads (tests).
  static void ResetSharedValues();

 protected:
  void OnDestroy() override;

 private:
  void onLoginSuccess();
  void onBackendError(const std::string& error);
  void downloadNextLevelWaitingToDownload(int generation);
  void fetch(const std::string& url, std::function<void(int status, std::string body, std::string error)> done);
  std::shared_ptr<LevelDescription> makeLevelAvailable(const std::string& contentPath);
  std::string localPathOf(const std::string& contentPath) const;
  bool hasReadableLocalCopy(const std::string& localPath) const;

  static inline bool _hasDownloadedAllRequiredLevels = false;
  static inline std::int64_t _nextPlaytestTimeTicks = -1;
  static inline bool _shouldIncludeStandardLBSLevels = false;
  static inline std::string _serverVersionOverrideGlobal;
  static inline std::string _serverVersionOverridePlatformSpecific;
  static inline std::string _serverVersionOverridePlatformAndVersionSpecific;
  static inline std::string _matchmakerVersionOverrideGlobal;
  static inline std::string _matchmakerVersionOverridePlatformSpecific;
  static inline std::string _matchmakerVersionOverridePlatformAndVersionSpecific;

  bool _hasDownloadedTitleData = false;
  bool _listening = false;
  // Each title-data read starts a new generation; an older download chain stops at its next step.
  int _generation = 0;
  std::shared_ptr<LevelDescription> _lastBotStandingOverrideLevelDescription;
  std::shared_ptr<LevelDescription> _lastLevelDownloaded;
  std::vector<std::string> _levelPathsWaitingToDownload;
  std::string _livePlaytestStreamURL;
  std::optional<TitleScreenMessageData> _titleScreenMessageData;
  std::optional<std::vector<ImageAndURLData>> _tikTokVideos;
  std::optional<TwitchVideoInfoList> _twitchDevVideos;
  std::optional<std::vector<TwitchStreamInfo>> _twitchDevStreams;
  std::optional<std::vector<TwitchStreamInfo>> _twitchGameStreams;
};
