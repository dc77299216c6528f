/*
 * Collects game events as key and value fields and passes them to two optional outlets, the
 * engine's analytics service and a log service. The static calls go through log, or through
 * logWithProgress when the player's campaign progress belongs in the event, and are lost without
 * an instance. Both paths, and the handlers of game events, meet in LogEvent, which adds the
 * common context before sending. Start subscribes to the game events and OnDestroy undoes it,
 * while Update sends a periodic state event.
 */
#include "platform/AnalyticsManager.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "arena/ArenaLiftManager.h"
#include "combat/upgrades/UpgradeDescription.h"
#include "core/AdaptivePerformanceManager.h"
#include "core/ErrorManager.h"
#include "core/GameVersionManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/VersionNumberManager.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/core/Time.h"
#include "engine/net/NetSession.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "flow/levels/LevelManager.h"
#include "flow/progression/ChallengeManager.h"
#include "flow/progression/MetagameProgressManager.h"
#include "input/InputManager.h"
#include "online/MultiplayerLoginManager.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "platform/SteamManager.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "services/logservice/LogServiceClient.h"
#include "ui/text/LocalizationManager.h"

using services::analytics::EventValue;

namespace {

using Callback = GlobalEventManager::Callback;

// Lets a caller write an event's fields in place as a braced list; the fields are set in the order
// given.
AnalyticsManager::EventData withFields(std::initializer_list<std::pair<const char*, EventValue>> fields) {
  AnalyticsManager::EventData data;
  for (const auto& [key, value] : fields) data.Set(key, value);
  return data;
}

EventValue text(std::string_view value) { return EventValue::Text(std::string(value)); }

// No value, rather than an empty string, when there is no level manager or no level has been
// spawned yet. Callers hand the optional straight to EventValue::Text.
std::optional<std::string> lastSpawnedLevel() {
  const LevelManager* levels = LevelManager::Instance();
  if (levels == nullptr || levels->GetLastSpawnedLevelID().empty()) return std::nullopt;
  return levels->GetLastSpawnedLevelID();
}

bool isFirstTimePlaying() {
  const GameFlowManager* flow = GameFlowManager::Instance();
  return flow != nullptr && flow->IsFirstTimeSeeingTitleScreen();
}

}  // namespace

// --- the operations others call ------------------------------------------------

void AnalyticsManager::log(const std::string& eventName, EventData data) {
  // Without an instance the event is dropped silently. `data` is this function's own copy, so the
  // context LogEvent adds does not reach the caller's fields.
  if (AnalyticsManager* manager = Instance()) manager->LogEvent(eventName, data);
}

void AnalyticsManager::logWithProgress(const std::string& eventName, const EventData& own) {
  // Progress goes in first and the event's own fields are set after it.
  EventData data = getMetagameProgress();
  for (const auto& [key, value] : own.Entries()) data.Set(key, value);
  log(eventName, std::move(data));
}

// All or nothing: if either manager is missing the result is empty, so an event does not carry
// half of the progress fields.
AnalyticsManager::EventData AnalyticsManager::getMetagameProgress() {
  EventData data;
  const MetagameProgressManager* progress = MetagameProgressManager::Instance();
  const GameFlowManager* flow = GameFlowManager::Instance();
  if (progress == nullptr || flow == nullptr) return data;
  data.Set("lastLevelDiedOn", text(progress->GetLastLevelDiedOn()));
  data.Set("lastGameModeDiedOn", EventValue::Enum(std::string(GameModeName(progress->GetLastGameModeDiedOn()))));
  data.Set("isFirstTimePlaying", EventValue::Bool(flow->IsFirstTimeSeeingTitleScreen()));
  data.Set("hasBeatChapter1", EventValue::Bool(progress->HasBeatChapter1()));
  data.Set("hasBeatChapter2", EventValue::Bool(progress->HasBeatChapter2()));
  data.Set("hasBeatChapter3", EventValue::Bool(progress->HasBeatChapter3()));
  data.Set("hasBeatChapter4", EventValue::Bool(progress->HasBeatChapter4()));
  data.Set("hasBeatChapter5", EventValue::Bool(progress->HasBeatChapter5()));
  return data;
}

// The flag lives in this object, so returning to the main menu later does not report another game
// start.
void AnalyticsManager::OnMainMenuEnter() {
  if (_hasSentGameStartEvent) return;
  _hasSentGameStartEvent = true;
  logWithProgress("GameStart", EventData{});
}

void AnalyticsManager::OnGameModeEnter(std::string_view modeName) {
  logWithProgress("GameModeEnter", withFields({{"EnteredGameMode", text(modeName)}}));
}

void AnalyticsManager::OnExitGame() {
  // True when at least one tracked player is alive. Null players are skipped, and without a
  // tracker the answer is false.
  bool alive = false;
  if (const CharacterTracker* tracker = CharacterTracker::Instance())
    for (const auto* player : tracker->GetAllPlayers()) alive = alive || (player != nullptr && player->IsAlive());
  logWithProgress("ExitGame", withFields({{"PlayerIsAlive", EventValue::Bool(alive)}}));
}

void AnalyticsManager::LogNonCrashingError(std::string_view type, std::string_view error) {
  // An expected failure is also a warning of the game's own log.
  engine::Debug::LogWarning("[AnalyticsManager] {}: {}", type, error);
  log("NonCrashingError", withFields({{"type", text(type)}, {"error", text(error)}}));
}

void AnalyticsManager::LogWWWError(std::string_view wwwError, std::string_view url) {
  log("WWWError", withFields({{"wwwError", text(wwwError)}, {"url", text(url)}}));
}

void AnalyticsManager::LogTwitchChatInfo(std::string_view channelName, int numChatters, int numChattersDigits) {
  log("TwitchChatInfo", withFields({{"channelName", text(channelName)},
                                    {"numChatters", EventValue::Int(numChatters)},
                                    {"numChattersDigits", EventValue::Int(numChattersDigits)}}));
}

// The caller's text becomes the event name itself, with the details as its one own field.
void AnalyticsManager::LogDebugEvent(std::string_view eventName, std::string_view details) {
  log(std::string(eventName), withFields({{"details", text(details)}}));
}

void AnalyticsManager::LogSuccessfulConnectionEvent(std::string_view connectionType, float timeToConnect) {
  engine::Debug::Log("[AnalyticsManager] SuccessfulConnection: {} after {:.1f} s", connectionType, timeToConnect);
  log("SuccessfulConnection",
      withFields({{"connectionType", text(connectionType)}, {"timeToConnect", EventValue::Float(timeToConnect)}}));
}

void AnalyticsManager::LogMatchCreationRequest(std::string_view serverID, std::string_view challenges,
                                               std::string_view exclusivity, std::string_view region,
                                               std::string_view gameMode, bool isPrivate, std::string_view gameID,
                                               std::string_view creator) {
  log("MatchCreationRequest", withFields({{"matchServerID", text(serverID)},
                                          {"matchChallenges", text(challenges)},
                                          {"matchExclusivity", text(exclusivity)},
                                          {"matchRegion", text(region)},
                                          {"matchGameMode", text(gameMode)},
                                          {"matchIsPrivate", EventValue::Bool(isPrivate)},
                                          {"matchGameID", text(gameID)},
                                          {"matchCreator", text(creator)}}));
}

void AnalyticsManager::LogTitleScreenSurveyEvent(std::string_view eventName, std::string_view answer,
                                                 std::string_view followUpAnswer) {
  log(std::string(eventName), withFields({{"answer", text(answer)}, {"followUpAnswer", text(followUpAnswer)}}));
}

// Cuts the host out of an absolute address and throws std::invalid_argument when there is no
// scheme or no host, so callers must catch. The order of the cuts matters: path, query and
// fragment go first, so that an @ or a colon in them is not mistaken for part of the host.
std::string AnalyticsManager::HostOf(std::string_view address) {
  const std::size_t scheme = address.find("://");
  if (scheme == std::string_view::npos || scheme == 0) throw std::invalid_argument("not an absolute address");
  std::string_view rest = address.substr(scheme + 3);
  rest = rest.substr(0, rest.find_first_of("/?#"));
  // The user part must go before the port, as it may hold a colon too: "me:pw@host:80" becomes
  // "host:80" and then "host", while cutting at the first colon straight away would leave "me".
  // The last @ is the one that ends the user part.
  const std::size_t at = rest.rfind('@');
  if (at != std::string_view::npos) rest = rest.substr(at + 1);
  rest = rest.substr(0, rest.find(':'));
  if (rest.empty()) throw std::invalid_argument("the address has no host");
  return std::string(rest);
}

void AnalyticsManager::LogWebLinkButtonClickedEvent(std::string_view url) {
  // Stays empty when HostOf throws; the click is still reported, with the raw address alone to go
  // by.
  std::string host;
  try {
    host = HostOf(url);
  } catch (const std::exception& failure) {
    engine::Debug::Log(std::string("LogWebLinkButtonClickedEvent crashed: ") + failure.what());
  }
  log("WebLinkButtonClicked", withFields({{"rawUrl", text(url)}, {"host", text(host)}}));
}

// --- the exit ------------------------------------------------------------------

void AnalyticsManager::LogEvent(const std::string& eventName, EventData& data) {
  // Adds the common context to the caller's data in place, after the event's own fields. Each part
  // depends on its manager being there, so events from early start-up or shutdown simply carry
  // fewer fields.
  if (VersionNumberManager* version = VersionNumberManager::Instance())
    data.Set("Version", text(version->GetVersionString()));
  // The field is set whenever there is a level manager, even if no level has been spawned; its
  // value is then the empty optional.
  if (LevelManager::Instance() != nullptr) data.Set("Level", EventValue::Text(lastSpawnedLevel()));
  if (const ArenaLiftManager* lift = ArenaLiftManager::Instance())
    data.Set("LiftTarget", EventValue::Enum(std::string(ArenaLiftPositionName(lift->GetLiftTarget()))));
  if (const LocalizationManager* localization = LocalizationManager::Instance()) {
    const std::string code = localization->GetCurrentLanguageCode();
    // A code the localization does not know is left out instead of being reported.
    if (localization->IsValidLanguage(code)) data.Set("Language", text(code));
  }
  if (GameFlowManager::Instance() != nullptr)
    data.Set("GameMode", EventValue::Enum(std::string(GameModeName(GameModeManager::CurrentMode()))));
  // The two outlets have separate switches: an event can go to both, to one or to neither.
  if (SendDataToEngineAnalytics) services::analytics::AnalyticsService::CustomEvent(eventName, data);
  if (SendEventDataToLoggly) SendDataToLoggly(eventName, data);
}

// Flattens an event into ordered text pairs for a form post: fixed fields about the device first,
// then the event's fields, then IsEditor. Nothing is merged here, so an event field named like a
// fixed one would appear twice.
std::vector<std::pair<std::string, std::string>> AnalyticsManager::FormFields(const std::string& eventName,
                                                                              const EventData& data) {
  std::vector<std::pair<std::string, std::string>> fields;
  // The 7 are the fixed fields: six before the event's own and IsEditor after them. Adjust it when
  // adding one; a wrong number costs only a reallocation.
  fields.reserve(data.size() + 7);
  fields.emplace_back("LEVEL", "INFO");
  fields.emplace_back("EventName", eventName);
  // Console and mobile builds send a fixed text, and the device identifier is not read there.
  fields.emplace_back("DeviceUID", GameVersionManager::IsConsoleOrMobileBuild()
                                       ? "No ID for console users"
                                       : engine::Device::deviceUniqueIdentifier());
  fields.emplace_back("Platform", GameVersionManager::GetPlatformName());
  fields.emplace_back("CPU", std::to_string(engine::Device::processorFrequency()));
  fields.emplace_back("Memory", std::to_string(engine::Device::systemMemorySize()));
  for (const auto& [key, value] : data.Entries()) fields.emplace_back(key, value.FormText());
  fields.emplace_back("IsEditor", "false");
  return fields;
}

// Posts the data as it stands; the common context is added by LogEvent, so a direct call goes out
// without it.
void AnalyticsManager::SendDataToLoggly(const std::string& eventName, const EventData& data) {
  if (Instance() == nullptr) {
    engine::Debug::Log("=================== Instance of AnalyticsManager is null !!!! =================");
    return;
  }
  // No address or token: nothing is posted; a failed post loses the event.
  services::LogServiceClient::Post("Mobile", FormFields(eventName, data));
}

// Merges into its own copy of the first set, with the second set's fields set last, and leaves
// both of the caller's sets unchanged.
void AnalyticsManager::logEventWithMergedDictionaries(const std::string& eventName, EventData data1,
                                                      const EventData& data2) {
  for (const auto& [key, value] : data2.Entries()) data1.Set(key, value);
  LogEvent(eventName, data1);
}

// Adds no context: the result is empty whatever the arguments.
AnalyticsManager::EventData AnalyticsManager::getLastBotStandingContextData(const Character*, std::string_view) {
  return {};
}

// Summarises the players' pings. The default is returned when the network is not running or not
// connected, when no player is known, or when none of the known players has a state.
PingStats AnalyticsManager::GetPingStats() const {
  const std::vector<std::string> ids = MultiplayerPlayerInfoManager::GetPlayFabIDs();
  if (!engine::net::Network::IsRunning() || !engine::net::Network::IsConnected() || ids.empty())
    return PingStats::Default();
  PingStats stats;
  // Wider than the single pings, so that adding them up cannot overflow.
  long long sum = 0;
  int withState = 0;
  for (const std::string& id : ids) {
    const IPlayerInfoState* state = MultiplayerPlayerInfoManager::GetPlayerInfoState(id);
    if (state == nullptr) continue;
    const int ping = state->Ping();
    stats.min = std::min(stats.min, ping);
    stats.max = std::max(stats.max, ping);
    sum += ping;
    ++withState;
  }
  // Must come before the result is used: with no state read, the minimum and maximum would still
  // hold their starting values.
  if (withState == 0) return PingStats::Default();
  // Records without a state still count in the divisor.
  stats.avg = static_cast<float>(sum) / static_cast<float>(ids.size());
  return stats;
}

// --- the scene object ----------------------------------------------------------

void AnalyticsManager::scheduleNextGameModeUpdate() {
  // Counts from now, not from the time that was due, so a long stall leads to one late update and
  // not to several in a row.
  _nextGameModeUpdateTime = engine::Time::realtimeSinceStartup() + GameModeUpdateInterval;
}

// Subscribes to the game events and starts the clock, so the first periodic event comes one full
// interval after Start. A listener added here needs its counterpart in OnDestroy, or the event
// manager would keep a callback to a destroyed object.
void AnalyticsManager::Start() {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListener(GlobalEvents::LevelDefeated, Callback::Bind(this, &AnalyticsManager::onLevelDefeated));
    events->AddEventListener(GlobalEvents::PlayerKilled, Callback::Bind(this, &AnalyticsManager::onPlayerKilled));
    events->AddEventListener(GlobalEvents::CharacterKilled, GlobalEventManager::TypedCallback<Character*>::Bind(
                                                                this, &AnalyticsManager::onCharacterKilled));
    events->AddEventListener(
        GlobalEvents::UpgradeCompleted,
        GlobalEventManager::TypedCallback<UpgradeDescription*>::Bind(this, &AnalyticsManager::onUpgradeCompleted));
    // Remembers that the listeners were really added; without an event manager at this point
    // OnDestroy has nothing to remove.
    _listening = true;
  }
  if (AdaptivePerformanceManager* performance = AdaptivePerformanceManager::Instance())
    performance->ResetLongFrameCounts();
  scheduleNextGameModeUpdate();
}

void AnalyticsManager::OnDestroy() {
  GlobalEventManager* events = GlobalEventManager::Instance();
  // The event manager may already be gone when the scene is torn down. The callbacks below are
  // bound anew, so they must name the same object, method and event as in Start for the removal to
  // find them.
  if (!_listening || events == nullptr) return;
  events->RemoveEventListener(GlobalEvents::LevelDefeated, Callback::Bind(this, &AnalyticsManager::onLevelDefeated));
  events->RemoveEventListener(GlobalEvents::PlayerKilled, Callback::Bind(this, &AnalyticsManager::onPlayerKilled));
  events->RemoveEventListener(GlobalEvents::CharacterKilled, GlobalEventManager::TypedCallback<Character*>::Bind(
                                                                 this, &AnalyticsManager::onCharacterKilled));
  events->RemoveEventListener(
      GlobalEvents::UpgradeCompleted,
      GlobalEventManager::TypedCallback<UpgradeDescription*>::Bind(this, &AnalyticsManager::onUpgradeCompleted));
}

void AnalyticsManager::Update() {
  if (engine::Time::realtimeSinceStartup() <= _nextGameModeUpdateTime) return;
  // Scheduled before sending, so an update that fails is tried again after an interval and not on
  // the next frame.
  scheduleNextGameModeUpdate();
  onGameModeUpdate();
}

void AnalyticsManager::onGameModeUpdate() {
  // Telemetry must not stop the game: a standard exception raised while gathering or sending goes
  // to the error manager, which is asked not to pause.
  try {
    EventData data;
    const ChallengeManager* challenges = ChallengeManager::Instance();
    data.Set("challengeID", text(challenges != nullptr ? challenges->GetCurrentChallengeIDOrEmpty() : std::string()));
    data.Set("levelID", EventValue::Text(lastSpawnedLevel()));
    data.Set("isWorkshopLevel", EventValue::Bool(GameModeManager::IsPlayingWorkshopLevel()));
    const InputManager* input = InputManager::Instance();
    data.Set("isControllerMode", EventValue::Bool(input != nullptr && input->IsControllerActive()));
    // SteamManager is asked only on Steam builds; elsewhere the first test already gives false.
    data.Set("isSteamInitialized", EventValue::Bool(GameVersionManager::IsSteamBuild() && SteamManager::Initialized()));
    data.Set("isPlayFabConnected", EventValue::Bool(MultiplayerLoginManager::IsLoggedIntoPlayfab()));
    data.Set("isFirstTimePlaying", EventValue::Bool(isFirstTimePlaying()));
    LogEvent("GameModeUpdate", data);
  } catch (const std::exception& failure) {
    // Reporting the error can itself throw, and this handler then falls back to a plain log line,
    // so that standard exceptions do not escape into Update.
    try {
      if (ErrorManager* errors = ErrorManager::Instance())
        errors->LogExceptionWithoutPausingGame(failure, "GameModeUpdateError", true);
    } catch (const std::exception&) {
      engine::Debug::Log(std::string("Exception in GameModeUpdate: ") + failure.what());
    }
  }
}

// Sent through LogEvent directly, so a won level carries no campaign progress, unlike a player's
// death below.
void AnalyticsManager::onLevelDefeated() {
  EventData data;
  data.Set("levelID", EventValue::Text(lastSpawnedLevel()));
  LogEvent("LevelWon", data);
}

// Goes through logWithProgress, and so through the static instance, to add where the player last
// died and which chapters are beaten.
void AnalyticsManager::onPlayerKilled() {
  EventData own;
  own.Set("levelID", EventValue::Text(lastSpawnedLevel()));
  logWithProgress("PlayerKilled", own);
}

void AnalyticsManager::onUpgradeCompleted(UpgradeDescription* upgrade) {
  // The event can arrive without an upgrade; there is nothing to report then.
  if (upgrade == nullptr) return;
  EventData data;
  data.Set("upgradeType", EventValue::Enum(std::string(UpgradeTypeName(upgrade->UpgradeType))));
  data.Set("upgradeName", text(upgrade->UpgradeName));
  data.Set("upgradeLevel", EventValue::Int(upgrade->Level));
  LogEvent("UpgradeSelected", data);
}
