#include "online/MultiplayerMatchmakingManager.h"

#include "engine/core/Time.h"
#include "engine/net/NetSession.h"
#include "flow/GameFlowManager.h"
#include "flow/GameRequestTypeExtensions.h"
#include "platform/AnalyticsManager.h"
#include "ui/root/GameUIRoot.h"
#include "ui/title/MultiplayerInviteCodeUI.h"

void MultiplayerMatchmakingManager::FindAndJoinMatch(const GameRequest& request) {
  LastDuelRequest = request;
  _connectionState = ConnectionState::Matchmaking;
  if (GameFlowManager* flow = GameFlowManager::Instance())
    flow->StartConnectingToMultiplayerGame(GameRequestTypeExtensions::GetGameMode(request.GameType));
}

void MultiplayerMatchmakingManager::ConnectToExternalMatchmakeResult(const CustomMatchmakeResult& result,
                                                                     const GameRequest& request) {
  LastExternalMatchmakeResult = result;
  LastConnectionError.clear();
  FindAndJoinMatch(request);
}

void MultiplayerMatchmakingManager::ResetMatchmakingStartTime() {
  MatchmakingStartTime = engine::Time::realtimeSinceStartup();
}

float MultiplayerMatchmakingManager::GetTimeSinceStartMatchmaking() {
  return engine::Time::realtimeSinceStartup() - MatchmakingStartTime;
}

void MultiplayerMatchmakingManager::Connected(const engine::net::NetConnection& /*connection*/) {
  if (!engine::net::Network::IsClient()) return;
  _connectionState = ConnectionState::Connected;
  // Our network layer links peers directly; no relay stands between them.
  AnalyticsManager::LogSuccessfulConnectionEvent("Direct", GetTimeSinceStartMatchmaking());
}

void MultiplayerMatchmakingManager::NetworkShutdownBegin() { _connectionState = ConnectionState::None; }

void MultiplayerMatchmakingManager::ReceiveMatchInstance(const MatchInstance& evnt, bool editorPlaytestActive) {
  LastInviteCode = evnt.MatchID();
  _lastInviteCode = LastInviteCode;
  ShownScreen = IsBlank(LastInviteCode) ? InviteScreen::None : ScreenFor(evnt.GameRequest(), editorPlaytestActive);
  if (ShownScreen == InviteScreen::None) return;
  GameUIRoot* root = GameUIRoot::Instance();
  if (root != nullptr && root->MultiplayerInviteCodeUI)
    root->MultiplayerInviteCodeUI->ShowWithCode(LastInviteCode, ShownScreen == InviteScreen::CodeWithSettings);
}
