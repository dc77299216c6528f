#include "flow/GameFlowManager.h"

#include "arena/ArenaLift.h"
#include "arena/ArenaLiftManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/audio/AudioManager.h"
#include "engine/net/NetSession.h"
#include "flow/ChallengeManager.h"
#include "flow/GameModeManager.h"

void GameFlowManager::ResetGameAndSpawnHuman(bool resetFromLoss) {
  if (resetFromLoss) _hasLostRound = false;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(GlobalEvents::GameRestarted);
}

void GameFlowManager::OnLiftArrived() {
  if (!engine::net::Network::IsServer()) return;
  if (!_hasRoundStarted) StartCombat();
}

void GameFlowManager::OnAllPlayersInLiftThatsNotMoving() {
  if (!engine::net::Network::IsServer() || _hasRoundStarted) return;
  ArenaLiftManager* lifts = ArenaLiftManager::Instance();
  if (lifts == nullptr || lifts->Lift == nullptr || lifts->GetLiftTarget() == ArenaLiftPosition::Arena) return;
  if (lifts->Lift->GetTimeSinceMovingStarted() <= 1.0f || !lifts->HasPlayerExitedLiftAfterItMoved()) return;
  lifts->SendLiftToArena();
}

void GameFlowManager::OnAnyoneIsInLiftThatsNotMoving() {
  if (!engine::net::Network::IsServer() || !_hasWonRound) return;
  ArenaLiftManager* lifts = ArenaLiftManager::Instance();
  if (lifts == nullptr || lifts->Lift == nullptr || lifts->GetLiftTarget() != ArenaLiftPosition::Arena) return;
  if (lifts->Lift->GetTimeSinceMovingStarted() <= 1.0f) return;
  lifts->SendLiftToUpgradeRoom();
}

void GameFlowManager::LoseGameAndShowUI(Character* /*killedPlayer*/, bool wasPlayerKilled) {
  if (wasPlayerKilled)
    if (GlobalEventManager* events = GlobalEventManager::Instance())
      events->Dispatch(GlobalEvents::PlayerKilledWithNoClones);
  if (AudioManager* audio = AudioManager::Instance()) audio->StopMusic();
}

void GameFlowManager::CelebrateVictoryAndStartReturnToElevator(bool /*isManualWinFromLevelEditor*/) {
  _hasWonRound = true;
}

bool GameFlowManager::IsGameModeEndlessChallenge() {
  const ChallengeManager* challenges = ChallengeManager::Instance();
  return GameModeManager::IsChallenge() && challenges != nullptr && challenges->IsCurrentChallengeEndless();
}

bool GameFlowManager::IsGameModeChallengeWithCustomLevels() {
  return GameModeManager::IsChallenge() && !IsGameModeEndlessChallenge();
}
