#include "OnlineRun.h"

#include "flow/GameFlowManager.h"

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

std::optional<GameRequestType> OnlineRun::ParseKind(const std::string& text) {
  for (int i = 0; i <= static_cast<int>(GameRequestType::RandomAnyQuickMatch); ++i)
    if (GameRequestTypeName(static_cast<GameRequestType>(i)) == text) return static_cast<GameRequestType>(i);
  return std::nullopt;
}

void OnlineRun::Poll() {
  if (_ended) return;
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
    _connected = _ended = true;
  } else if (state == MultiplayerConnectionState::ConnectionError) {
    std::fprintf(_out, "online: error %s\n", MultiplayerMatchmakingManager::GetConnectionErrorMessage().c_str());
    _ended = true;
  }
  std::fflush(_out);
}

}  // namespace vornak::headless
