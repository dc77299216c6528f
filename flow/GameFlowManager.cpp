#include "flow/GameFlowManager.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"

void GameFlowManager::ResetGameAndSpawnHuman(bool resetFromLoss) {
  if (resetFromLoss) _hasLostRound = false;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(GlobalEvents::GameRestarted);
}
