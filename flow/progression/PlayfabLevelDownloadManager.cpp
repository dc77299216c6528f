/*
 * Turns the backend's title data into settings and a queue of hosted levels, then makes those
 * levels playable one after another. A successful login leads to RefreshLevelsAndDownloadThem,
 * whose reply goes to ApplyTitleData; that stores the values and starts the chain of
 * downloadNextLevelWaitingToDownload calls. Each link of the chain uses a stored copy if it reads,
 * and otherwise requests a content URL, fetches, checks and stores the text. Replies come later,
 * so callbacks hold a Ref to the manager, and the chain carries a generation number that a newer
 * read or OnDestroy makes stale.
 */
#include "flow/progression/PlayfabLevelDownloadManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <exception>

#include "core/GameVersionManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/VersionNumberManager.h"
#include "core/persistence/DataContainer.h"
#include "core/persistence/DataRepository.h"
#include "core/persistence/SaveDataContainer.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/core/Routine.h"
#include "engine/render/Texture2D.h"
#include "flow/levels/LevelManager.h"
#include "levels/data/LevelEditorDataManager.h"
#include "platform/AnalyticsManager.h"
#include "services/http/HttpClient.h"
#include "services/playfab/PlayFabClientAPI.h"
#include "ui/settings/WebLinkSettings.h"

namespace {

constexpr const char* kLog = "[PlayfabLevelDownloadManager] ";

// An empty string counts as blank too, since all_of is true for an empty range. The cast is needed
// because isspace is undefined for negative values, which a plain char can hold for bytes beyond
// ASCII.
bool isBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

std::string withoutBlanks(std::string text) {
  std::erase_if(text, [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
  return text;
}

// Points into the map, so the result is valid only while the map lives unchanged. Null means the
// key was not sent, which callers treat differently from an empty value.
const std::string* find(const PlayfabLevelDownloadManager::TitleData& data, const std::string& key) {
  const auto found = data.find(key);
  return found != data.end() ? &found->second : nullptr;
}

// Key names carry no blanks: a platform called "My Box" contributes "MyBox".
std::string platformKeyPart() { return withoutBlanks(GameVersionManager::GetPlatformName()); }

// Without a version manager this is empty, and the platform-and-version keys become the same as
// the platform keys.
std::string versionKeyPart() {
  VersionNumberManager* versions = VersionNumberManager::Instance();
  return versions != nullptr ? versions->GetVersionString() : std::string();
}

// Returns a reference to one of its arguments, so it must not outlive them; both callers copy it
// into their return value. The last argument comes back even when blank, which then means no
// override.
const std::string& firstNotBlank(const std::string& a, const std::string& b, const std::string& c) {
  if (!isBlank(a)) return a;
  if (!isBlank(b)) return b;
  return c;
}

void reportFailure(const std::string& type, const std::string& detail) {
  AnalyticsManager::LogNonCrashingError(type, detail);
}

// A JSON title-data value of the expected shape, or none (logged).
template <class T>
std::optional<T> parseValue(const std::string& value, const char* failureMessage) {
  // An exception from the mapping becomes an empty result, so one malformed entry does not stop
  // the rest of the title data from being applied.
  try {
    return JsonMapping::Deserialize<T>(value, JsonSettings::Untyped());
  } catch (const std::exception& e) {
    engine::Debug::LogWarning("{} ({})", failureMessage, e.what());
    return std::nullopt;
  }
}

// "localhost", "[::1]" or a numeric address 127.x.y.z.
bool isLoopbackHost(std::string_view host) {
  if (host == "localhost" || host == "[::1]") return true;
  if (!host.starts_with("127.")) return false;
  int parts = 1;
  bool digitBefore = false;
  for (const char c : host) {
    if (c == '.') {
      if (!digitBefore) return false;
      ++parts;
      digitBefore = false;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      digitBefore = true;
    } else {
      return false;
    }
  }
  return parts == 4 && digitBefore;
}

}  // namespace

// These are the keys ApplyTitleData looks up, so a key added there has to be added here or it is
// not requested. The suffixes come from the same helpers in both places: platform "My Box" with
// version "1.2" gives "ServerVersionOverride_MyBox1.2".
std::vector<std::string> PlayfabLevelDownloadManager::TitleDataKeys() {
  const std::string platform = platformKeyPart();
  const std::string version = versionKeyPart();
  return {"LBSOverrideLevel",
          "LBSStandardRotationLevels",
          "LBSIncludeStandardLevels",
          "LBSNextPlaytestTime",
          "LivePlaytestStreamURL",
          "TwitchDevVideos",
          "TwitchDevStreams",
          "TwitchGameStreams",
          "TitleScreenMessageData",
          "TikTokVideos",
          "MatchmakerVersionOverrideGlobal",
          "MatchmakerVersionOverride_" + platform,
          "MatchmakerVersionOverride_" + platform + version,
          "ServerVersionOverrideGlobal",
          "ServerVersionOverride_" + platform,
          "ServerVersionOverride_" + platform + version};
}

void PlayfabLevelDownloadManager::ResetSharedValues() {
  _hasDownloadedAllRequiredLevels = false;
  // -1 stands for no playtest time received, as in Initialize; 0 is what ApplyTitleData stores for
  // a time it cannot read.
  _nextPlaytestTimeTicks = -1;
  _shouldIncludeStandardLBSLevels = false;
  for (std::string* value :
       {&_serverVersionOverrideGlobal, &_serverVersionOverridePlatformSpecific,
        &_serverVersionOverridePlatformAndVersionSpecific, &_matchmakerVersionOverrideGlobal,
        &_matchmakerVersionOverridePlatformSpecific, &_matchmakerVersionOverridePlatformAndVersionSpecific})
    value->clear();
}

// The narrowest override wins: platform and version, then platform, then global. Blank ones are
// passed over, so sending a blank narrow value lets the wider one show through.
std::string PlayfabLevelDownloadManager::GetServerVersionOverride() {
  return firstNotBlank(_serverVersionOverridePlatformAndVersionSpecific, _serverVersionOverridePlatformSpecific,
                       _serverVersionOverrideGlobal);
}

std::string PlayfabLevelDownloadManager::GetMatchmakerEnvOverride() {
  return firstNotBlank(_matchmakerVersionOverridePlatformAndVersionSpecific, _matchmakerVersionOverridePlatformSpecific,
                       _matchmakerVersionOverrideGlobal);
}

// Accepts a relative path ending in .json whose segments are not empty, "." or "..", and hold only
// letters, digits, '-', '_' and '.'. The path later becomes part of a file name below
// LocalLevelSaveFolder, hence the ban on climbing: "packs/one.json" passes, "packs/../one.json"
// does not.
bool PlayfabLevelDownloadManager::IsSafeContentPath(const std::string& contentPath) {
  if (contentPath.empty() || !contentPath.ends_with(".json") || contentPath.front() == '/') return false;
  std::size_t start = 0;
  while (start <= contentPath.size()) {
    // After the last slash find gives npos, which min turns into the size, so the last segment is
    // checked as well. For "a/b.json" start takes the values 0, 2 and 9, and 9 exceeds the size of
    // 8 and ends the loop.
    const std::size_t end = std::min(contentPath.find('/', start), contentPath.size());
    const std::string_view segment(contentPath.data() + start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    for (const char c : segment)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.') return false;
    start = end + 1;
  }
  return true;
}

bool PlayfabLevelDownloadManager::IsAllowedContentUrl(const std::string& url) {
  if (url.starts_with("https://")) return url.size() > 8;
  if (!url.starts_with("http://")) return false;
  const std::string_view rest = std::string_view(url).substr(7);
  std::string_view host = rest.substr(0, rest.find('/'));
  if (host.starts_with("[")) {
    host = host.substr(0, host.find(']') + 1);
  } else {
    host = host.substr(0, host.find(':'));
  }
  return isLoopbackHost(host);
}

// --- Scene start and the title-data request ---

void PlayfabLevelDownloadManager::Initialize() {
  _hasDownloadedTitleData = false;
  _nextPlaytestTimeTicks = -1;
  _levelPathsWaitingToDownload.clear();
  // A repeated Initialize resets the state above but must not register twice, or one login would
  // start two reads. Without an event manager _listening stays false and a later call tries again.
  if (_listening) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListener(GlobalEvents::PlayfabLoginSuccess,
                             GlobalEventManager::Callback::Bind(this, &PlayfabLevelDownloadManager::onLoginSuccess));
    _listening = true;
  }
}

void PlayfabLevelDownloadManager::OnDestroy() {
  // Callbacks of a running chain compare their own number with this one, so raising it ends the
  // chain.
  ++_generation;
  if (!_listening) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->RemoveEventListener(GlobalEvents::PlayfabLoginSuccess,
                                GlobalEventManager::Callback::Bind(this, &PlayfabLevelDownloadManager::onLoginSuccess));
}

void PlayfabLevelDownloadManager::onLoginSuccess() {
  engine::Debug::Log("[PlayfabLevelDownloadManager] onPlayfabLoginSuccess");
  RefreshLevelsAndDownloadThem();
}

void PlayfabLevelDownloadManager::RefreshLevelsAndDownloadThem() {
  // The reply can arrive after this object is destroyed; the callbacks test the Ref before they
  // touch the manager.
  const engine::Ref<PlayfabLevelDownloadManager> self(this);
  services::PlayFabClientAPI::GetTitleData(
      TitleDataKeys(),
      [self](const TitleData& data) {
        if (self) self->ApplyTitleData(data);
      },
      [self](const std::string& error) {
        if (self) self->onBackendError(error);
      });
}

// Failed content-link requests end up here as well, so PlayfabTitleDataFail is dispatched for
// those too, not just for a failed title-data read.
void PlayfabLevelDownloadManager::onBackendError(const std::string& error) {
  engine::Debug::LogError("LevelDownloadManager Playfab error! " + error);
  reportFailure("PlayfabLevelDownloadManagerPlayFabError", error);
  if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(GlobalEvents::PlayfabTitleDataFail);
}

// Applies one reply in a fixed order: the queue, the plain values, the version overrides, the
// start of the downloads and last the announcement. An absent key leaves the held value alone,
// except for LBSIncludeStandardLevels, where anything but the exact text "true" means false.
void PlayfabLevelDownloadManager::ApplyTitleData(const TitleData& data) {
  // A new read replaces the queue; a chain still running from an older read stops at its next step.
  const int generation = ++_generation;
  // 1.
  const std::string* overrideLevel = find(data, "LBSOverrideLevel");
  const std::string overridePath = overrideLevel != nullptr ? *overrideLevel : std::string();
  // 2.
  if (const std::string* rotation = find(data, "LBSStandardRotationLevels");
      rotation != nullptr && !rotation->empty()) {
    _levelPathsWaitingToDownload.clear();
    std::size_t start = 0;
    // Splits at commas and takes the entries as they are, without trimming. For "a.json,b.json"
    // start takes the values 0, 7 and 14; 14 exceeds the size of 13 and ends the loop after two
    // entries.
    while (start <= rotation->size()) {
      const std::size_t comma = std::min(rotation->find(',', start), rotation->size());
      _levelPathsWaitingToDownload.push_back(rotation->substr(start, comma - start));
      start = comma + 1;
    }
  }
  const std::string* include = find(data, "LBSIncludeStandardLevels");
  _shouldIncludeStandardLBSLevels = include != nullptr && *include == "true";
  if (const std::string* time = find(data, "LBSNextPlaytestTime"); time != nullptr && !time->empty()) {
    std::int64_t ticks = 0;
    // from_chars reports errors without throwing, and the end check demands that the whole text is
    // a number: "638" is stored as 638, while "638x" and a value too large for 64 bits are stored
    // as 0.
    const auto [end, error] = std::from_chars(time->data(), time->data() + time->size(), ticks);
    _nextPlaytestTimeTicks = error == std::errc() && end == time->data() + time->size() ? ticks : 0;
  }
  if (const std::string* url = find(data, "LivePlaytestStreamURL")) _livePlaytestStreamURL = *url;
  if (const std::string* videos = find(data, "TwitchDevVideos")) {
    // Blank text is an order to drop the list, whereas text that does not parse keeps the earlier
    // one. The streams, the title screen message and the TikTok videos below follow the same rule.
    if (isBlank(*videos)) {
      _twitchDevVideos.reset();
    } else if (auto list = parseValue<std::vector<TwitchVideoInfo>>(*videos, "Invalid TwitchDevVideos data!")) {
      _twitchDevVideos = TwitchVideoInfoList{std::move(*list)};
    }
  }
  for (const auto& [key, target] :
       {std::pair{"TwitchDevStreams", &_twitchDevStreams}, std::pair{"TwitchGameStreams", &_twitchGameStreams}}) {
    const std::string* streams = find(data, key);
    // Moves on to the other key instead of leaving, because either stream list can be sent without
    // the other.
    if (streams == nullptr) continue;
    if (isBlank(*streams)) {
      target->reset();
      continue;
    }
    engine::Debug::Log(std::string(key) + ":" + *streams);
    if (auto list = parseValue<std::vector<TwitchStreamInfo>>(*streams, "Invalid stream data!"))
      *target = std::move(*list);
  }
  if (const std::string* message = find(data, "TitleScreenMessageData")) {
    if (isBlank(*message)) {
      _titleScreenMessageData.reset();
    } else if (auto parsed = parseValue<TitleScreenMessageData>(*message, "Invalid title screen message data!")) {
      _titleScreenMessageData = std::move(*parsed);
    }
  }
  if (const std::string* videos = find(data, "TikTokVideos")) {
    if (isBlank(*videos)) {
      _tikTokVideos.reset();
    } else if (auto list = parseValue<std::vector<ImageAndURLData>>(*videos, "Invalid tiktok video data!")) {
      _tikTokVideos = std::move(*list);
    }
  }
  // 3.
  const std::string platform = platformKeyPart();
  const std::string version = versionKeyPart();
  // Writes only when the key was sent and returns whether it was, so the log lines can tell a
  // value just received from one held since an earlier read.
  const auto store = [&](const std::string& key, std::string& target) {
    const std::string* value = find(data, key);
    if (value != nullptr) target = *value;
    return value != nullptr;
  };
  const bool serverGlobal = store("ServerVersionOverrideGlobal", _serverVersionOverrideGlobal);
  const bool serverPlatform = store("ServerVersionOverride_" + platform, _serverVersionOverridePlatformSpecific);
  const bool serverVersion =
      store("ServerVersionOverride_" + platform + version, _serverVersionOverridePlatformAndVersionSpecific);
  engine::Debug::Log(
      "{}server version overrides: global \"{}\" ({}), platform \"{}\" ({}), platform and version "
      "\"{}\" ({})",
      kLog, _serverVersionOverrideGlobal, serverGlobal, _serverVersionOverridePlatformSpecific, serverPlatform,
      _serverVersionOverridePlatformAndVersionSpecific, serverVersion);
  const bool matchGlobal = store("MatchmakerVersionOverrideGlobal", _matchmakerVersionOverrideGlobal);
  const bool matchPlatform = store("MatchmakerVersionOverride_" + platform, _matchmakerVersionOverridePlatformSpecific);
  const bool matchVersion =
      store("MatchmakerVersionOverride_" + platform + version, _matchmakerVersionOverridePlatformAndVersionSpecific);
  engine::Debug::Log(
      "{}matchmaker overrides: global \"{}\" ({}), platform \"{}\" ({}), platform and version "
      "\"{}\" ({})",
      kLog, _matchmakerVersionOverrideGlobal, matchGlobal, _matchmakerVersionOverridePlatformSpecific, matchPlatform,
      _matchmakerVersionOverridePlatformAndVersionSpecific, matchVersion);
  // 4.
  if (!overridePath.empty()) {
    const engine::Ref<PlayfabLevelDownloadManager> self(this);
    TryDownloadLevelWithPathAndAddToLevelManager(
        overridePath,
        [self, generation] {
          // A newer read may have replaced the queue in the meantime; going on would put two
          // chains to work on it.
          if (!self || generation != self->_generation) return;
          // makeLevelAvailable sets _lastLevelDownloaded just before the completion runs. It has
          // to be read before the next call, since the next level in the queue overwrites it.
          self->_lastBotStandingOverrideLevelDescription = self->_lastLevelDownloaded;
          self->downloadNextLevelWaitingToDownload(generation);
        },
        [](const std::string& type, const std::string& detail) { reportFailure(type, detail); });
  } else {
    downloadNextLevelWaitingToDownload(generation);
  }
  // 5.
  _hasDownloadedTitleData = true;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch(GlobalEvents::PlayfabTitleDataDownloaded);
}

// Handles the head of the queue and is called again from its completion, so levels are fetched one
// at a time. For a stored copy the completion runs at once, and these calls nest.
void PlayfabLevelDownloadManager::downloadNextLevelWaitingToDownload(int generation) {
  if (generation != _generation) return;
  if (_levelPathsWaitingToDownload.empty()) {
    _hasDownloadedAllRequiredLevels = true;
    engine::Debug::Log("{}all required levels are available", kLog);
    // This point is reached after the last path, so console and mobile builds save the level data
    // once for the whole chain instead of once per level.
    if (GameVersionManager::IsConsoleOrMobileBuild())
      if (DataRepository* repository = DataRepository::Instance()) repository->SaveLevelData();
    return;
  }
  const engine::Ref<PlayfabLevelDownloadManager> self(this);
  TryDownloadLevelWithPathAndAddToLevelManager(
      _levelPathsWaitingToDownload.front(),
      [self, generation] {
        // The check has to come before the erase, because after a newer read the head belongs to
        // the new queue.
        if (!self || generation != self->_generation) return;
        self->_levelPathsWaitingToDownload.erase(self->_levelPathsWaitingToDownload.begin());
        self->downloadNextLevelWaitingToDownload(generation);
      },
      [](const std::string& type, const std::string& detail) { reportFailure(type, detail); });
}

// --- Hosted levels ---

std::string PlayfabLevelDownloadManager::localPathOf(const std::string& contentPath) const {
  return LocalLevelSaveFolder + "/" + contentPath;
}

bool PlayfabLevelDownloadManager::hasReadableLocalCopy(const std::string& localPath) const {
  // In container mode the local path serves as the key, and a successful lookup is the whole test;
  // the level read here is thrown away.
  if (DataRepository::IsUsingContainerMode()) {
    const DataRepository* repository = DataRepository::Instance();
    LevelEditorLevelData level;
    return repository != nullptr && repository->levelDataContainer != nullptr &&
           repository->levelDataContainer->TryGetLevelEditorLevelData(localPath, level);
  }
  const std::optional<std::string> text = engine::Files::TryReadAllText(DataRepository::GetFullPath(localPath));
  if (!text) return false;
  try {
    // The parsed level is dropped. The call is made for its exception, which tells a damaged copy
    // from a usable one.
    LevelEditorDataManager::ParseLevelText(*text);
    return true;
  } catch (const std::exception&) {
    // A stored copy that no longer reads is fetched again.
    engine::Debug::LogWarning("{}the stored copy of {} does not read as a level; fetching it again", kLog, localPath);
    return false;
  }
}

// Expects a stored copy under the local path, because the description only points to it. The
// content path doubles as the level ID, so a level already listed is not added twice.
// _lastLevelDownloaded still changes to the new description in that case, which the override level
// relies on.
std::shared_ptr<LevelDescription> PlayfabLevelDownloadManager::makeLevelAvailable(const std::string& contentPath) {
  auto level = std::make_shared<LevelDescription>();
  level->LevelID = contentPath;
  // The spawner reads hosted levels from this file.
  level->LevelJSONPath = DataRepository::IsUsingContainerMode() ? localPathOf(contentPath)
                                                                : DataRepository::GetFullPath(localPathOf(contentPath));
  level->IsPlayfabHostedLevel = true;
  level->LevelEditorDifficultyIndex = 0;
  if (LevelManager* levels = LevelManager::Instance();
      levels != nullptr && !levels->HasBattleRoyaleLevelWithID(contentPath))
    levels->AddLevelToBattleRoyaleLevels(level);
  _lastLevelDownloaded = level;
  return level;
}

// Reports through done in each case. A refused link and a missing response call it at once with
// status 0 and an error text, the pair by which callers recognise that no reply came.
void PlayfabLevelDownloadManager::fetch(const std::string& url,
                                        std::function<void(int status, std::string body, std::string error)> done) {
  if (!IsAllowedContentUrl(url)) {
    done(0, {}, "refused content link " + url + ": only https or the local backend");
    return;
  }
  services::HttpRequest request;
  request.url = url;
  std::shared_ptr<services::HttpResponse> response = services::HttpClient::Default().Send(std::move(request));
  if (response == nullptr) {
    done(0, {}, "no response");
    return;
  }
  // The lambda captures nothing and takes its state as parameters, because a coroutine keeps its
  // parameters in its own frame, while captures would stay in the temporary closure and be gone
  // after the first suspension. It looks at the response once per frame until it is done.
  StartRoutine([](std::shared_ptr<services::HttpResponse> pending,
                  std::function<void(int, std::string, std::string)> then) -> engine::Routine {
    while (!pending->done()) co_await engine::Wait::EndOfFrame();
    then(pending->status, std::move(pending->body), pending->error);
  }(std::move(response), std::move(done)));
}

// Ends in onComplete or onFailure, either of which may be empty. For a refused path or a stored
// copy that happens before this method returns, so callers must be ready for it. If the manager is
// gone when the link or the text arrives, neither is called.
void PlayfabLevelDownloadManager::TryDownloadLevelWithPathAndAddToLevelManager(const std::string& onlineFileLevelPath,
                                                                               Completion onComplete,
                                                                               Failure onFailure) {
  if (!IsSafeContentPath(onlineFileLevelPath)) {
    engine::Debug::LogError("{}refused content path \"{}\": not a plain relative level path", kLog,
                            onlineFileLevelPath);
    if (onFailure) onFailure("tryDownloadLevelWithPathRefusedPath", onlineFileLevelPath);
    return;
  }
  const std::string localPath = localPathOf(onlineFileLevelPath);
  if (hasReadableLocalCopy(localPath)) {
    makeLevelAvailable(onlineFileLevelPath);
    if (onComplete) {
      onComplete();
      engine::Debug::Log("PlayfabLevelDownloadManager - Local File Found: " + onlineFileLevelPath);
    }
    return;
  }
  const engine::Ref<PlayfabLevelDownloadManager> self(this);
  services::PlayFabClientAPI::GetContentDownloadUrl(
      onlineFileLevelPath,
      [self, onlineFileLevelPath, localPath, onComplete, onFailure](const std::string& url) {
        if (!self) return;
        self->fetch(url, [self, onlineFileLevelPath, localPath, onComplete, onFailure](int status, std::string body,
                                                                                       std::string error) {
          if (!self) return;
          const auto fail = [&](const char* type) {
            if (onFailure) onFailure(type, onlineFileLevelPath);
          };
          // The order of these tests decides which failure type is reported. The "Access Denied"
          // text is looked for before the status, so a 403 that carries it gets its own type, and
          // a 200 that carries it is not taken for a level.
          if (!error.empty() && status == 0) return fail("tryDownloadLevelWithPathNullResponse");
          if (body.find("Access Denied") != std::string::npos) return fail("tryDownloadLevelWithPathAccessDenied");
          if (status < 200 || status >= 300) return fail("tryDownloadLevelWithPathErrorStatus");
          try {
            // Parsed before it is stored, so text that is not a level does not become the local
            // copy that later calls would find.
            LevelEditorDataManager::ParseLevelText(body);
          } catch (const std::exception& e) {
            engine::Debug::LogError("{}{} is not a level: {}", kLog, onlineFileLevelPath, e.what());
            return fail("tryDownloadLevelWithPathInvalidLevel");
          }
          DataRepository* repository = DataRepository::Instance();
          // Storing has to succeed before makeLevelAvailable, since the description it registers
          // names the stored copy as the place to read from.
          if (repository == nullptr || !repository->AddLevelEditorLevelDataJsonString(body, localPath))
            return fail("tryDownloadLevelWithPathNotStored");
          self->makeLevelAvailable(onlineFileLevelPath);
          if (onComplete) onComplete();
          engine::Debug::Log("PlayfabLevelDownloadManager - Download complete! " + onlineFileLevelPath);
        });
      },
      [self, onlineFileLevelPath, onFailure](const std::string& error) {
        if (self) self->onBackendError(error);
        // The caller hears of the failure too, so nobody waits for ever.
        if (onFailure) onFailure("PlayfabLevelDownloadManagerPlayFabError", onlineFileLevelPath);
      });
}

// Takes the level's path, not the picture's. Nothing is stored here, so each call requests the
// picture again.
void PlayfabLevelDownloadManager::TryDownloadLevelThumbnail(const std::string& onlineFileLevelPath,
                                                            ThumbnailCallback onThumbnail, Failure onFailure) {
  if (!IsSafeContentPath(onlineFileLevelPath)) {
    if (onFailure) onFailure("tryDownloadLevelWithPathRefusedPath", onlineFileLevelPath);
    return;
  }
  // The path check guarantees the 5-character ending .json, so the subtraction cannot wrap:
  // "packs/one.json" becomes "packs/one.png".
  const std::string thumbnailPath = onlineFileLevelPath.substr(0, onlineFileLevelPath.size() - 5) + ".png";
  const engine::Ref<PlayfabLevelDownloadManager> self(this);
  services::PlayFabClientAPI::GetContentDownloadUrl(
      thumbnailPath,
      [self, thumbnailPath, onThumbnail, onFailure](const std::string& url) {
        if (!self) return;
        self->fetch(url, [thumbnailPath, onThumbnail, onFailure](int status, std::string body, std::string error) {
          const bool failed = (status == 0 && !error.empty()) || body.find("Access Denied") != std::string::npos ||
                              status < 200 || status >= 300;
          auto texture = std::make_shared<engine::Texture2D>(2, 2);
          std::string decodeError;
          const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(body.data()), body.size());
          // failed is tested first, so the body of an error reply is not given to the image
          // decoder. Both cases report the same type, with the picture's path instead of the
          // level's.
          if (failed || !texture->LoadImage(bytes, thumbnailPath, decodeError)) {
            if (onFailure) onFailure("tryDownloadLevelThumbnailFailed", thumbnailPath);
            return;
          }
          if (onThumbnail) onThumbnail(texture);
        });
      },
      [self, thumbnailPath, onFailure](const std::string& error) {
        if (self) self->onBackendError(error);
        if (onFailure) onFailure("PlayfabLevelDownloadManagerPlayFabError", thumbnailPath);
      });
}

namespace {

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty: it would be found at every position and
// the loop would not end.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace

// Video addresses mark the size with a percent sign before the brace, unlike stream addresses: for
// 320 and 180, "a-%{width}x%{height}.jpg" becomes "a-320x180.jpg". Using the stream form here
// would leave the percent signs behind.
std::string TwitchVideoInfo::GetThumbnailURL(const int width, const int height) const {
  return replaceAll(replaceAll(thumbnail_url, "%{width}", std::to_string(width)), "%{height}", std::to_string(height));
}

std::string TwitchStreamInfo::GetThumbnailURL(const int width, const int height) const {
  return replaceAll(replaceAll(thumbnail_url, "{width}", std::to_string(width)), "{height}", std::to_string(height));
}

// Cuts the login name out of the thumbnail address, so it depends on how that address is built.
// The size asked for must match the end marker: "previews-ttv/live_user_abc-{width}x{height}.jpg"
// is filled in to end with "abc-320x180.jpg" and gives "abc". A missing marker gives an empty
// name.
std::string TwitchStreamInfo::GetLoginName() const {
  static const std::string start = "previews-ttv/live_user_";
  static const std::string end = "-320x180.jpg";
  const std::string address = GetThumbnailURL(320, 180);
  const std::size_t from = address.find(start);
  if (from == std::string::npos) return {};
  const std::size_t first = from + start.size();
  // Searching from the start of the name keeps last from lying before first, so the length below
  // cannot wrap.
  const std::size_t last = address.find(end, first);
  if (last == std::string::npos) return {};
  return address.substr(first, last - first);
}

std::string TwitchStreamInfo::GetLiveURL() const {
  const std::string& base = WebLinkSettings::Get().TwitchChannelBaseURL;
  const std::string login = GetLoginName();
  // An empty result means there is no link. Without this test a missing login would give the bare
  // base address.
  if (base.empty() || login.empty()) return {};
  return base + login;
}
