#include "online/MultiplayerMatchmakingManager.h"

#include "flow/GameFlowManager.h"
#include "flow/GameRequestTypeExtensions.h"

void MultiplayerMatchmakingManager::FindAndJoinMatch(const GameRequest& request) {
  LastDuelRequest = request;
  _connectionState = ConnectionState::Matchmaking;
  if (GameFlowManager* flow = GameFlowManager::Instance())
    flow->StartConnectingToMultiplayerGame(GameRequestTypeExtensions::GetGameMode(request.GameType));
}
