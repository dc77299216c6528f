#include "core/SceneTransitionManager.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/Time.h"
#include "engine/net/NetSession.h"

void SceneTransitionManager::DisconnectAndExitToMainMenu() {
  if (_isDisconnecting) return;
  _isExitingToMainMenu = true;
  if (GlobalEventManager* bus = GlobalEventManager::Instance()) bus->Dispatch(GlobalEvents::ExitingToMainMenu);
  _isDisconnecting = true;
  LastDisconnectTime = engine::Time::realtimeSinceStartup();
  LastDisconnectHadNetworkRunning = false;
  if (engine::net::NetSession* session = engine::net::NetSession::Active(); session != nullptr && session->IsRunning()) {
    LastDisconnectHadNetworkRunning = true;
  }
}
