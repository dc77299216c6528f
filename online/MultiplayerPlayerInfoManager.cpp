#include "online/MultiplayerPlayerInfoManager.h"

#include "online/MultiplayerMatchManager.h"

void MultiplayerPlayerInfoManager::MarkPlayerDisconnected(const std::string& playFabID) {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (IPlayerInfoState* record = GetPlayerInfoState(playFabID)) {
    const bool wasDisconnected = record->IsDisconnected();
    record->SetIsDisconnected(true);
    if (!MultiplayerMatchManager::IsMatchStarted()) record->SetDisconnectedBeforeMatchStarted(true);
    if (record->IsHost()) selectNextHost(*record);
    if (wasDisconnected && events != nullptr)
      events->Dispatch<IPlayerInfoState*>(GlobalEvents::MultiplayerPlayerInfoStateRemoved, record);
  }
  if (events != nullptr) events->Dispatch(GlobalEvents::NumMultiplayerPlayersChanged);
}

void MultiplayerPlayerInfoManager::selectNextHost(IPlayerInfoState& previousHost) {
  const std::string previousID = previousHost.PlayFabID();
  for (const auto& [id, record] : Records()) {
    if (record == nullptr || record == &previousHost || id == previousID) continue;
    if (record->PlatformID() != previousHost.PlatformID()) continue;
    record->SetIsHost(true);
    previousHost.SetIsHost(false);
  }
}
