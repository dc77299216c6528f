#include "OnlineRun.h"

#include "engine/net/NetSession.h"
#include "flow/GameFlowManager.h"
#include "online/MultiplayerMatchManager.h"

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
  return "?";
}

}  // namespace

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
  for (int i = 0; i <= static_cast<int>(GameRequestType::RandomAnyQuickMatch); ++i)
    if (GameRequestTypeName(static_cast<GameRequestType>(i)) == text) return static_cast<GameRequestType>(i);
  return std::nullopt;
}

void OnlineRun::Poll() {
  if (_ended) return;
  if (_connected) {
    followMatch();
    return;
  }
  const MultiplayerMatchmakingManager* manager = MultiplayerMatchmakingManager::Instance();
  if (!_asked) {
    if (GameFlowManager::StartupCount < 1 || manager == nullptr) return;
    _asked = true;
    GameRequest request;
    request.GameType = _kind;
    std::fprintf(_out, "online: asking for %s\n", std::string(GameRequestTypeName(_kind)).c_str());
    MultiplayerMatchmakingManager::FindAndJoinMatch(request);
  }
  const MultiplayerConnectionState state = MultiplayerMatchmakingManager::GetConnectionState();
  if (!_shown || *_shown != state) {
    _shown = state;
    std::fprintf(_out, "online: %s\n", stateName(state));
  }
  if (manager != nullptr && !_pingsShown && state >= MultiplayerConnectionState::SendingMatchMakingRequest &&
      !manager->GetRegionPings().empty()) {
    _pingsShown = true;
    for (const RegionPing& ping : manager->GetRegionPings())
      std::fprintf(_out, "online: region %s %d ms\n", ping.RegionToString().c_str(), ping.PingTime);
  }
  if (state == MultiplayerConnectionState::Connected) {
    _connected = true;
    _ended = !_followMatch;
  } else if (state == MultiplayerConnectionState::ConnectionError) {
    std::fprintf(_out, "online: error %s\n", MultiplayerMatchmakingManager::GetConnectionErrorMessage().c_str());
    _ended = true;
  }
  std::fflush(_out);
}

void OnlineRun::followMatch() {
  // The duel's steps are told once the match's level stands (the progress may come before it).
  if (const GameFlow1v1Manager* duel = GameFlow1v1Manager::Instance();
      duel != nullptr && duel->state && MultiplayerMatchManager::HasLoadedCurrentLevel()) {
    const MatchProgress1v1 progress = duel->GetProgress();
    if (!_shownProgress || *_shownProgress != progress) {
      _shownProgress = progress;
      std::fprintf(_out, "online: duel %s\n", DuelProgressName(progress));
      if (progress == MatchProgress1v1::MatchSettled) {
        std::fprintf(_out, "online: winner %s\n", duel->GetWinnerName().c_str());
        _settled = _ended = true;
      }
    }
  }
  if (!_ended && !engine::net::Network::IsClient()) {
    std::fprintf(_out, "online: the connection to the match was lost\n");
    _ended = true;
  }
  std::fflush(_out);
}

void OnlineRun::ScriptEnded() {
  if (_ended) return;
  std::fprintf(_out, "online: the script ended before the match settled\n");
  std::fflush(_out);
  _ended = true;
}

}  // namespace vornak::headless
