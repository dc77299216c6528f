/*
 * Keeps copies of the stream lists found in the downloaded title data and answers from them who is
 * live. Update decides when a refresh is due; a refresh replaces both live lists and dispatches
 * events so that listeners can read the new ones. The pause and title-data events only move the
 * due time to now, so the work they ask for still happens in Update. Recorded streams are taken
 * when no accepted developer stream is live on the title screen, or on request. The game part and
 * the developer part catch their errors separately, so a failure in the first doesn't stop the
 * second.
 */
#include "ui/title/TwitchWhoIsLiveManager.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <unordered_set>

#include "core/ErrorManager.h"
#include "core/GameVersionManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/TimeManager.h"
#include "engine/Log.h"
#include "engine/core/Time.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "ui/settings/WebLinkSettings.h"

namespace {

constexpr const char* kDeveloperUserID = "DeveloperUserID";

// The whole slice has to be consumed: for "1x" the parse yields 1 but stops early, and the end
// check turns that into the exception. The caller must make sure that `at + length` lies within
// the text, as ParseDate does with its size check.
int number(const std::string& text, std::size_t at, std::size_t length) {
  int value = 0;
  const char* first = text.data() + at;
  const char* last = first + length;
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last) throw std::invalid_argument("not a date: \"" + text + "\"");
  return value;
}

}  // namespace

const std::string& TwitchWhoIsLiveManager::VornakGameId() { return WebLinkSettings::Get().TwitchVornakGameId; }
const std::string& TwitchWhoIsLiveManager::FrostwickGameId() { return WebLinkSettings::Get().TwitchFrostwickGameId; }
const std::string& TwitchWhoIsLiveManager::CreativeGameId() { return WebLinkSettings::Get().TwitchCreativeGameId; }
const std::string& TwitchWhoIsLiveManager::GameDevelopmentGameId() {
  return WebLinkSettings::Get().TwitchGameDevelopmentGameId;
}
const std::string& TwitchWhoIsLiveManager::GameDevSoftwareGameId() {
  return WebLinkSettings::Get().TwitchGameDevSoftwareGameId;
}

int TwitchWhoIsLiveManager::DeveloperUserIDOf(const engine::Template& panelTemplate) {
  return panelTemplate.values().GetInt(kDeveloperUserID, 0);
}

bool TwitchWhoIsLiveManager::IsAcceptedDevStream(const TwitchStreamInfo& stream) {
  // Without this, a category setting left empty would equal the empty id of a stream that has no
  // category.
  if (stream.game_id.empty()) return false;
  const bool accepted = stream.game_id == VornakGameId() || stream.game_id == FrostwickGameId() ||
                        stream.game_id == CreativeGameId() || stream.game_id == GameDevelopmentGameId() ||
                        stream.game_id == GameDevSoftwareGameId();
  return accepted && stream.title.find("#lol") == std::string::npos;
}

std::chrono::year_month_day TwitchWhoIsLiveManager::ParseDate(const std::string& createdAt) {
  // "YYYY-MM-DD", optionally followed by a time ("T..." or " ...").
  if (createdAt.size() < 10 || createdAt[4] != '-' || createdAt[7] != '-' ||
      (createdAt.size() > 10 && createdAt[10] != 'T' && createdAt[10] != ' '))
    throw std::invalid_argument("not a date: \"" + createdAt + "\"");
  // For "2026-03-03T18:00:00Z" the slices at 0, 5 and 8 give 2026, 3 and 3. The time is not read,
  // so the date is the one written in the text, with no time zone conversion.
  const std::chrono::year_month_day date{std::chrono::year(number(createdAt, 0, 4)),
                                         std::chrono::month(static_cast<unsigned>(number(createdAt, 5, 2))),
                                         std::chrono::day(static_cast<unsigned>(number(createdAt, 8, 2)))};
  // The parts can be valid numbers and still form no date, such as month 13 or "2026-02-30".
  if (!date.ok()) throw std::invalid_argument("not a date: \"" + createdAt + "\"");
  return date;
}

// Compares each recording with the one just before it in the input, so titles A, A, B, A on one
// date leave A, B, A. An unreadable date ends the call with an exception and no partial list.
std::vector<TwitchVideoInfo> TwitchWhoIsLiveManager::RemoveRepeatedVideos(const std::vector<TwitchVideoInfo>& videos) {
  std::vector<TwitchVideoInfo> kept;
  kept.reserve(videos.size());
  std::chrono::year_month_day previousDate{};
  const std::string* previousTitle = nullptr;
  for (const TwitchVideoInfo& video : videos) {
    const std::chrono::year_month_day date = ParseDate(video.created_at);
    // The whole date is compared: a recording a month later on the same day
    // of the month is another stream.
    if (previousTitle == nullptr || date != previousDate || video.title != *previousTitle) kept.push_back(video);
    previousDate = date;
    // Points into the input list, which doesn't change during the loop, so the title needs no
    // copy.
    previousTitle = &video.title;
  }
  return kept;
}

float TwitchWhoIsLiveManager::now() { return engine::Time::realtimeSinceStartup(); }

void TwitchWhoIsLiveManager::Awake() {
  Singleton::Awake();
  _streamInfos.clear();
  _devStreamInfos.clear();
}

void TwitchWhoIsLiveManager::Start() {
  if (GameVersionManager::IsConsoleBuild()) return;
  // The first refresh waits a full interval unless one of the events registered below brings it
  // forward.
  _timeForNextRefresh = now() + WaitBetweenRefreshes;
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr) return;
  const auto refresh = GlobalEventManager::Callback::Bind(this, &TwitchWhoIsLiveManager::TriggerRefreshNextUpdate);
  events->AddEventListener(GlobalEvents::GamePaused, refresh);
  events->AddEventListener(GlobalEvents::PlayfabTitleDataDownloaded, refresh);
  // Tells OnDestroy that there are listeners to remove; it stays false on console builds and when
  // there was no event manager.
  _listening = true;
}

void TwitchWhoIsLiveManager::OnDestroy() {
  if (!_listening) return;
  _listening = false;
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr) return;
  // Binds the same object and method as Start did, to name the listeners being removed. The two
  // places must stay in step.
  const auto refresh = GlobalEventManager::Callback::Bind(this, &TwitchWhoIsLiveManager::TriggerRefreshNextUpdate);
  events->RemoveEventListener(GlobalEvents::GamePaused, refresh);
  events->RemoveEventListener(GlobalEvents::PlayfabTitleDataDownloaded, refresh);
}

void TwitchWhoIsLiveManager::TriggerRefreshNextUpdate() { _timeForNextRefresh = now(); }

void TwitchWhoIsLiveManager::Update() {
  if (GameVersionManager::IsConsoleBuild() || now() < _timeForNextRefresh) return;
  const GameFlowManager* flow = GameFlowManager::Instance();
  const TimeManager* time = TimeManager::Instance();
  const bool roundStarted = flow != nullptr && flow->HasRoundStarted();
  const bool paused = time != nullptr && time->IsGamePaused();
  // During an unpaused round a due refresh is put off by a whole interval, not retried on the next
  // frame: with 60 seconds, one due at 60 moves to 120 even if the round ends at 70. A missing
  // flow manager counts as no round, a missing time manager as not paused.
  if (!roundStarted || paused)
    RefreshLiveTwitchStreams();
  else
    _timeForNextRefresh = now() + WaitBetweenRefreshes;
}

void TwitchWhoIsLiveManager::RefreshLiveTwitchStreams() {
  refreshGameStreams();
  refreshDevStreams();
  // Also reached after an error that the two calls above logged, so a failing refresh waits out
  // the interval instead of running again on each frame.
  _timeForNextRefresh = now() + WaitBetweenRefreshes;
}

void TwitchWhoIsLiveManager::logRefreshError(const std::exception& error, const char* text) {
  if (ErrorManager* errors = ErrorManager::Instance())
    errors->LogExceptionWithoutPausingGame(error, text);
  else
    engine::Debug::LogWarning("{}: {}", text, error.what());
}

void TwitchWhoIsLiveManager::refreshGameStreams() {
  // Emptied first, so that missing title data leaves no stale streams behind. In that case the
  // flag keeps its value and no event is sent.
  _streamInfos = {};
  try {
    const PlayfabLevelDownloadManager* titleData = PlayfabLevelDownloadManager::Instance();
    if (titleData == nullptr || !titleData->GetTwitchGameStreams()) return;
    for (const TwitchStreamInfo& stream : *titleData->GetTwitchGameStreams()) _streamInfos.push_back(stream);
    _hasEverRetirevedLiveUsers = true;
    if (GlobalEventManager* events = GlobalEventManager::Instance())
      events->Dispatch(GlobalEvents::TwitchLiveStreamsRefreshed);
  } catch (const std::exception& error) {
    logRefreshError(error, "onGameLiveStreamRequestFinished Error");
  }
}

void TwitchWhoIsLiveManager::refreshDevStreams() {
  _devStreamInfos = {};
  try {
    const PlayfabLevelDownloadManager* titleData = PlayfabLevelDownloadManager::Instance();
    if (titleData != nullptr && titleData->GetTwitchDevStreams()) {
      for (const TwitchStreamInfo& stream : *titleData->GetTwitchDevStreams())
        if (IsAcceptedDevStream(stream)) _devStreamInfos.push_back(stream);
    }
    // Once _devVideos holds a list, even an empty one, later refreshes leave it alone;
    // UpdateDevVideos is the way to replace it.
    if (_devStreamInfos.empty() && !_devVideos && GameModeManager::IsOnTitleScreen()) takeDevVideos();
    _hasEverRetirevedLiveDevelopers = true;
    if (GlobalEventManager* events = GlobalEventManager::Instance())
      events->Dispatch(GlobalEvents::TwitchDevLiveStreamsRefreshed);
  } catch (const std::exception& error) {
    logRefreshError(error, "onDevLiveStreamRequestFinished Error");
  }
}

void TwitchWhoIsLiveManager::takeDevVideos() {
  const PlayfabLevelDownloadManager* titleData = PlayfabLevelDownloadManager::Instance();
  if (titleData == nullptr || !titleData->GetTwitchDevVideos()) return;
  // The assignment happens after the whole list has been filtered, so an exception for a bad date
  // leaves the earlier recordings in place. The callers catch and log it.
  _devVideos = RemoveRepeatedVideos(titleData->GetTwitchDevVideos()->data);
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch(GlobalEvents::TwitchDevVideosRefreshed);
}

void TwitchWhoIsLiveManager::UpdateDevVideos() {
  try {
    takeDevVideos();
  } catch (const std::exception& error) {
    logRefreshError(error, "UpdateDevVideos Error");
  }
}

bool TwitchWhoIsLiveManager::IsDeveloperUserIDLive(const int twitchUserID) const {
  return std::any_of(_devStreamInfos.begin(), _devStreamInfos.end(),
                     [twitchUserID](const TwitchStreamInfo& stream) { return stream.user_id == twitchUserID; });
}

// The order of the templates decides, not the order of the streams: if the developers of the
// second and third panels are both live, the second panel is returned.
const engine::Template* TwitchWhoIsLiveManager::GetActiveDeveloperLiveTemplate() const {
  for (const engine::Template& panel : DeveloperLiveTemplates)
    if (IsDeveloperUserIDLive(DeveloperUserIDOf(panel))) return &panel;
  return nullptr;
}

// The result points into _devStreamInfos, which the next refresh replaces, so it must not be kept
// across frames.
const TwitchStreamInfo* TwitchWhoIsLiveManager::GetActiveDevStreamInfo() const {
  const engine::Template* active = GetActiveDeveloperLiveTemplate();
  if (active == nullptr) return nullptr;
  const int developer = DeveloperUserIDOf(*active);
  for (const TwitchStreamInfo& stream : _devStreamInfos)
    if (stream.user_id == developer) return &stream;
  return nullptr;
}

std::vector<TwitchStreamInfo> TwitchWhoIsLiveManager::GetStreamAndDevInfos() const {
  std::vector<TwitchStreamInfo> all;
  std::unordered_set<int> seen;
  // The game's list goes first, so a user found in both lists is represented by the entry from
  // that one; `insert(...).second` is false for an id already seen.
  for (const auto* list : {&_streamInfos, &_devStreamInfos})
    for (const TwitchStreamInfo& stream : *list)
      if (seen.insert(stream.user_id).second) all.push_back(stream);
  return all;
}

bool TwitchWhoIsLiveManager::IsUserIDLive(const int twitchUserID) const {
  const auto has = [twitchUserID](const std::vector<TwitchStreamInfo>& list) {
    return std::any_of(list.begin(), list.end(),
                       [twitchUserID](const TwitchStreamInfo& stream) { return stream.user_id == twitchUserID; });
  };
  return has(_streamInfos) || has(_devStreamInfos);
}
