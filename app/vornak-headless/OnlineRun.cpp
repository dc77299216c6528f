/*
 * Runs one online attempt as a state machine advanced by repeated calls to Poll, with its progress
 * printed to _out. Poll sends the match request once, reports changes of the connection state and,
 * once connected, hands each further call to followMatch, which picks the duel, co-op or
 * last-bot-standing follower by the manager that has a state. The followers compare what they read
 * with what was told last, so a poll that finds nothing new prints nothing. _ended is final: after
 * it Poll does nothing, while _settled records that the match was seen to its end and decides
 * succeeded() for a followed match.
 */
#include "OnlineRun.h"

#include <vector>

#include "OnlineRoadSteps.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/GameObject.h"
#include "engine/net/NetSession.h"
#include "flow/GameFlowManager.h"
#include "modes/ArenaCoopManager.h"
#include "modes/BattleRoyaleFinalZone.h"
#include "modes/BattleRoyaleManager.h"
#include "modes/CoopCustomGameManager.h"
#include "modes/Multiplayer1v1UI.h"
#include "modes/UpgradeDropRobotStation.h"
#include "modes/lbs/BattleRoyaleTransportBot.h"
#include "online/MultiplayerMatchManager.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "robots/FirstPersonMover.h"
#include "story/speech/SpeechAudioManager.h"
#include "ui/root/GameUIRoot.h"

namespace vornak::headless {

namespace {

const char* stateName(MultiplayerConnectionState state) {
  switch (state) {
    case MultiplayerConnectionState::None: return "None";
    case MultiplayerConnectionState::DownloadingRequiredLevels: return "DownloadingRequiredLevels";
    case MultiplayerConnectionState::WaitingAfterLastGame: return "WaitingAfterLastGame";
    case MultiplayerConnectionState::PingingRegions: return "PingingRegions";
    case MultiplayerConnectionState::SendingMatchMakingRequest: return "SendingMatchMakingRequest";
    case MultiplayerConnectionState::Connecting: return "Connecting";
    case MultiplayerConnectionState::Connected: return "Connected";
    case MultiplayerConnectionState::ConnectionError: return "ConnectionError";
  }
  // Each case returns, so only a value outside the listed enumerators gets here.
  return "?";
}

// Decides whether Poll looks for an invite code to print; random and joining kinds give false.
bool createsPrivateMatch(GameRequestType kind) {
  return kind == GameRequestType::DuelInviteCodeCreate || kind == GameRequestType::BattleRoyaleInviteCodeCreate ||
         kind == GameRequestType::CoopInviteCodeCreate || kind == GameRequestType::CoopChallengeInviteCreate;
}

// Decides whether the request carries the player's invite code.
bool joinsPrivateMatch(GameRequestType kind) {
  return kind == GameRequestType::DuelInviteCodeJoin || kind == GameRequestType::BattleRoyaleInviteCodeJoin ||
         kind == GameRequestType::CoopInviteCodeJoin || kind == GameRequestType::CoopChallengeInviteJoin;
}

const char* dropStatusName(UpgradeDropRobotStationStatus status) {
  switch (status) {
    case UpgradeDropRobotStationStatus::None: return "None";
    case UpgradeDropRobotStationStatus::Falling: return "Falling";
    case UpgradeDropRobotStationStatus::Available: return "Available";
    case UpgradeDropRobotStationStatus::Contested: return "Contested";
    case UpgradeDropRobotStationStatus::UpgradeInProgress: return "UpgradeInProgress";
    case UpgradeDropRobotStationStatus::Spent: return "Spent";
    case UpgradeDropRobotStationStatus::Exploding: return "Exploding";
  }
  return "?";
}

// The player's name as his record gives it; the backend id while there is none.
std::string playerName(const std::string& playFabID) {
  // A record that exists but still has an empty display name falls back to the id as well.
  const IPlayerInfoState* record = MultiplayerPlayerInfoManager::GetPlayerInfoState(playFabID);
  return record != nullptr && !record->DisplayName().empty() ? record->DisplayName() : playFabID;
}

using OnSpeech = engine::Delegate<void(engine::GameObject*)>;

}  // namespace

// The listener is bound to this object, so leaving it registered would let a later speech event
// call into a destroyed run. The flag limits the removal to a listener that was really added, and
// the event manager may be gone by now, hence the null test.
OnlineRun::~OnlineRun() {
  if (_listensToSpeech)
    if (GlobalEventManager* events = GlobalEventManager::Instance())
      events->RemoveEventListener(GlobalEvents::SpeechSequenceStarted,
                                  OnSpeech::Bind(this, &OnlineRun::onSpeechSequenceStarted));
}

const char* OnlineRun::DuelProgressName(MatchProgress1v1 progress) {
  switch (progress) {
    case MatchProgress1v1::NotStarted: return "NotStarted";
    case MatchProgress1v1::SelectingUpgrades: return "SelectingUpgrades";
    case MatchProgress1v1::WaitingForOpponent: return "WaitingForOpponent";
    case MatchProgress1v1::CountingDownToStart: return "CountingDownToStart";
    case MatchProgress1v1::Fighting: return "Fighting";
    case MatchProgress1v1::MatchSettled: return "MatchSettled";
  }
  return "?";
}

std::optional<GameRequestType> OnlineRun::ParseKind(const std::string& text) {
  // Tries the enumerators by number from 0 to RandomAnyQuickMatch, so a kind numbered above that
  // one would not be recognised by name. The name must match exactly, including case.
  for (int i = 0; i <= static_cast<int>(GameRequestType::RandomAnyQuickMatch); ++i)
    if (GameRequestTypeName(static_cast<GameRequestType>(i)) == text) return static_cast<GameRequestType>(i);
  return std::nullopt;
}

void OnlineRun::Poll() {
  // Ending is one-way: nothing resets _ended, so callers may go on polling without further output.
  if (_ended) return;
  // The match's server names a private match's code once the player is in.
  if (!_inviteCodeShown && createsPrivateMatch(_kind) && !MultiplayerMatchmakingManager::GetLastInviteCode().empty()) {
    // Checked ahead of the _connected branch, because a followed match would otherwise never tell
    // a code that turns up after the connection. The flag keeps it to one line.
    _inviteCodeShown = true;
    std::fprintf(_out, "online: invite code %s\n", MultiplayerMatchmakingManager::GetLastInviteCode().c_str());
  }
  if (_connected) {
    followMatch();
    return;
  }
  const MultiplayerMatchmakingManager* manager = MultiplayerMatchmakingManager::Instance();
  if (!_asked) {
    // Returning before _asked is set makes the next Poll try again, until the game has started up
    // and the manager exists.
    if (GameFlowManager::StartupCount < 1 || manager == nullptr) return;
    // Set before the request goes out, so a run asks once, even when the attempt fails.
    _asked = true;
    GameRequest request;
    request.GameType = _kind;
    if (joinsPrivateMatch(_kind)) request.InviteCodeToJoin = OnlineRoadInviteCode();
    std::fprintf(_out, "online: asking for %s\n", std::string(GameRequestTypeName(_kind)).c_str());
    MultiplayerMatchmakingManager::FindAndJoinMatch(request);
  }
  const MultiplayerConnectionState state = MultiplayerMatchmakingManager::GetConnectionState();
  // An empty _shown means nothing has been told, so the first state is printed even when it is
  // None. Polls that read None, None, Connecting give two lines; a state that comes and goes
  // between two polls is not seen.
  if (!_shown || *_shown != state) {
    _shown = state;
    std::fprintf(_out, "online: %s\n", stateName(state));
  }
  // The comparison relies on the order of the enumerators: the pings count as ready from
  // SendingMatchMakingRequest on. An empty list leaves the flag unset, so later polls look again.
  if (manager != nullptr && !_pingsShown && state >= MultiplayerConnectionState::SendingMatchMakingRequest &&
      !manager->GetRegionPings().empty()) {
    _pingsShown = true;
    for (const RegionPing& ping : manager->GetRegionPings())
      std::fprintf(_out, "online: region %s %d ms\n", ping.RegionToString().c_str(), ping.PingTime);
  }
  if (state == MultiplayerConnectionState::Connected) {
    _connected = true;
    // Without a match to follow, the connection is the goal and the run is over; otherwise the
    // next Poll goes to followMatch.
    _ended = !_followMatch;
  } else if (state == MultiplayerConnectionState::ConnectionError) {
    std::fprintf(_out, "online: error %s\n", MultiplayerMatchmakingManager::GetConnectionErrorMessage().c_str());
    // _connected stays false here, which makes succeeded() false.
    _ended = true;
  }
  std::fflush(_out);
}

void OnlineRun::followMatch() {
  if (!_listensToSpeech)
    if (GlobalEventManager* events = GlobalEventManager::Instance()) {
      // Registration is retried at each poll until the event manager exists. The flag prevents a
      // second registration and tells the destructor that there is one to remove.
      _listensToSpeech = true;
      events->AddEventListener(GlobalEvents::SpeechSequenceStarted,
                               OnSpeech::Bind(this, &OnlineRun::onSpeechSequenceStarted));
    }
  // A match's steps are told once its level stands (the progress may come before it).
  if (MultiplayerMatchManager::HasLoadedCurrentLevel()) {
    // The state tests also protect the followers, which use their manager and its state without
    // testing them again.
    if (const GameFlow1v1Manager* duel = GameFlow1v1Manager::Instance(); duel != nullptr && duel->state) {
      followDuel();
    } else if (const ArenaCoopManager* coop = ArenaCoopManager::Instance(); coop != nullptr && coop->state) {
      followCoop();
    } else if (const BattleRoyaleManager* battle = BattleRoyaleManager::Instance();
               battle != nullptr && battle->state) {
      followBattleRoyale();
    }
  }
  // Tested after the followers, so a match that settles in the same poll in which the connection
  // goes counts as settled, not lost.
  if (!_ended && !engine::net::Network::IsClient()) {
    std::fprintf(_out, "online: the connection to the match was lost\n");
    _ended = true;
  }
  // One flush covers the lines the followers printed during this poll.
  std::fflush(_out);
}

// Only `value` is compared, never the text, so a changed `what` under an equal value stays untold.
// The first call for a key prints whatever the value: 0, 0, 1 gives two lines.
bool OnlineRun::tellChange(const std::string& key, int value, const std::string& what) {
  const auto told = _told.find(key);
  if (told != _told.end() && told->second == value) return false;
  _told[key] = value;
  std::fprintf(_out, "online: %s\n", what.c_str());
  return true;
}

void OnlineRun::onSpeechSequenceStarted(engine::GameObject*) {
  const SpeechAudioManager* speech = SpeechAudioManager::Instance();
  const SpeechSequence* sequence = speech != nullptr ? speech->GetCurrentSequence() : nullptr;
  // The event manager calls this, not Poll, so it has to check the run's state and flush for
  // itself.
  if (!_connected || _ended || sequence == nullptr) return;
  std::fprintf(_out, "online: commentary %s\n", sequence->SequenceName.c_str());
  std::fflush(_out);
}

void OnlineRun::followDuel() {
  const GameFlow1v1Manager* duel = GameFlow1v1Manager::Instance();
  const MatchProgress1v1 progress = duel->GetProgress();
  // Lets the rest run once per step, so the result below is read and printed a single time.
  if (_shownProgress == progress) return;
  _shownProgress = progress;
  std::fprintf(_out, "online: duel %s\n", DuelProgressName(progress));
  if (progress != MatchProgress1v1::MatchSettled) return;
  // The result screen counts the players who asked for a rematch.
  const GameUIRoot* ui = GameUIRoot::Instance();
  // The root, the duel's UI and the result screen may each be absent; the rematch count is then
  // given as 0.
  const Multiplayer1v1ResultScreen* result =
      ui != nullptr && ui->Multiplayer1v1UI ? ui->Multiplayer1v1UI->WinUI.get() : nullptr;
  std::fprintf(_out, "online: winner %s\n", duel->GetWinnerName().c_str());
  // The count is the one at the moment of settling, since the run ends here. With winner Ann, no
  // result screen and two required players the line reads "settled Ann, rematch 0/2".
  std::fprintf(_out, "online: settled %s, rematch %d/%d\n", duel->GetWinnerName().c_str(),
               result != nullptr ? result->GetNumPlayersWantingRematch() : 0, duel->RequiredPlayers);
  _settled = _ended = true;
}

void OnlineRun::followCoop() {
  const ArenaCoopManager* coop = ArenaCoopManager::Instance();
  const IArenaCoopManagerState& state = *coop->state;
  if (state.IsWaitingForInviteConfiguration()) {
    tellChange("coop settings", 0, "coop waiting for the host's settings");
    // The host of a game by invite starts it with his saved choice, as his settings panel's start would; once.
    const IPlayerInfoState* own = MultiplayerPlayerInfoManager::GetLocalPlayerInfoState();
    const CoopCustomGameManager* custom = CoopCustomGameManager::Instance();
    if (!_hasSentCoopSettings && own != nullptr && own->IsHost() && custom != nullptr) {
      // Set before sending, so the settings are sent at most once whatever the call returns; the
      // line below appears only when it returns true.
      _hasSentCoopSettings = true;
      const CoopCustomGameSettings& settings = custom->GetSavedHostSettings();
      if (CoopCustomGameManager::SendCustomizationToServer(settings))
        std::fprintf(_out, "online: coop host settings sent: tier %d, friendly fire %s, %d start points\n",
                     CoopCustomGameManager::GetDifficultyTierIndex(settings.StartingTier),
                     settings.FriendlyFire ? "on" : "off", settings.StartSkillPoints);
    }
  } else if (_told.contains("coop settings")) {
    // The key exists only if the waiting was seen, so a game that never waited for settings does
    // not claim they were taken.
    tellChange("coop settings", 1, "coop settings taken");
  }
  tellChange("coop friendly fire", state.IsFriendlyFireOn() ? 1 : 0,
             std::string("coop friendly fire ") + (state.IsFriendlyFireOn() ? "on" : "off"));
  tellChange("coop waiting room", state.IsWaitingForPlayersToJoin() ? 1 : 0,
             state.IsWaitingForPlayersToJoin() ? "coop waiting room" : "coop match started");
  // The number of levels won stands for the round: the first is told under 0, the one after a won
  // level under 1.
  if (state.HasRoundStarted()) tellChange("coop round", state.NumLevelsWon(), "coop round started");
  if (state.NumLevelsWon() > 0)
    tellChange("coop won", state.NumLevelsWon(), "coop levels won " + std::to_string(state.NumLevelsWon()));
  if (state.HasLostGame() && !_settled) {
    _settled = _ended = true;
    std::fprintf(_out, "online: coop lost after %d levels won\n", state.NumLevelsWon());
  }
}

void OnlineRun::followBattleRoyale() {
  const BattleRoyaleManager* battle = BattleRoyaleManager::Instance();
  const auto progress = static_cast<BattleRoyaleMatchProgress>(battle->state->MatchProgress());
  // A negative number of seconds is not told. Several polls within one second print one line: 10,
  // 10, 9 gives two.
  if (battle->IsProgressUpTo(BattleRoyaleMatchProgress::InWaitingArea) && battle->GetSecondsToGameStart() >= 0)
    tellChange("lbs countdown", battle->GetSecondsToGameStart(),
               "lbs countdown " + std::to_string(battle->GetSecondsToGameStart()));
  tellChange("lbs progress", static_cast<int>(progress), std::string("lbs ") + BattleRoyaleProgressName(progress));
  // The transport bots' grabs and releases.
  for (const BattleRoyaleTransportBot* bot : engine::FindObjectsOfType<BattleRoyaleTransportBot>()) {
    const FirstPersonMover* carried = bot->GetCarriedPlayer();
    const std::string name = carried != nullptr ? playerName(carried->GetPlayFabID()) : std::string();
    // A bot met for the first time gets an empty name here, the same as carrying nobody, so an
    // idle bot prints nothing. A change from Ann to Bob between two polls prints the release of
    // Ann, then the grab of Bob. The bot's address is only a key and is never followed.
    std::string& told = _shownCarried[bot];
    if (name == told) continue;
    if (!told.empty()) std::fprintf(_out, "online: lbs released %s\n", told.c_str());
    if (!name.empty()) std::fprintf(_out, "online: lbs grabbed %s\n", name.c_str());
    told = name;
  }
  // The upgrade drops' statuses and claims.
  for (const UpgradeDropRobotStation* drop : engine::FindObjectsOfType<UpgradeDropRobotStation>()) {
    // A drop skipped here leaves no entry, so its current status is still told once its
    // description has arrived.
    if (drop->state == nullptr || drop->state->UpgradeDescriptionText().empty()) continue;
    const UpgradeDropRobotStationStatus status = drop->GetStatus();
    // Keyed by the object, because two drops with the same description would otherwise share one
    // entry and hide each other's changes.
    const auto told = _shownDrops.find(drop);
    if (told != _shownDrops.end() && told->second == static_cast<int>(status)) continue;
    _shownDrops[drop] = static_cast<int>(status);
    std::fprintf(_out, "online: lbs drop %s %s\n", drop->state->UpgradeDescriptionText().c_str(),
                 dropStatusName(status));
    // Reached only after a change of status, so the claimant is told once each time the drop
    // enters UpgradeInProgress.
    if (status == UpgradeDropRobotStationStatus::UpgradeInProgress)
      std::fprintf(_out, "online: lbs drop %s claimed by %s\n", drop->state->UpgradeDescriptionText().c_str(),
                   playerName(drop->state->TargetPlayerPlayfabID()).c_str());
  }
  // The constant value makes this a one-time line.
  if (BattleRoyaleFinalZone::Instance() != nullptr) tellChange("lbs final zone", 1, "lbs final zone");
  // Must come before the settled check, which sets _ended: no later poll would tell the last
  // placements.
  tellPlacements();
  if (progress == BattleRoyaleMatchProgress::MatchSettled && !_settled) {
    _settled = _ended = true;
    std::fprintf(_out, "online: winner %s\n", battle->GetWinnerName().c_str());
  }
}

void OnlineRun::tellPlacements() {
  for (const std::string& id : MultiplayerPlayerInfoManager::GetPlayFabIDs()) {
    const IPlayerInfoState* record = MultiplayerPlayerInfoManager::GetPlayerInfoState(id);
    // A placement of 0 or less counts as not placed yet.
    if (record == nullptr || record->GamePlacement() <= 0) continue;
    // The id in the key keeps players of the same name apart. A player Ann placed third gives
    // "placed 3 Ann" once, and another line only if her placement changes.
    tellChange("placement " + id, record->GamePlacement(),
               "placed " + std::to_string(record->GamePlacement()) + " " + playerName(id));
  }
}

// Leaves _settled untouched, so a followed match cut off here does not count as succeeded. A run
// that has already ended keeps its result and prints nothing.
void OnlineRun::ScriptEnded() {
  if (_ended) return;
  std::fprintf(_out, "online: the script ended before the match settled\n");
  std::fflush(_out);
  _ended = true;
}

}  // namespace vornak::headless
