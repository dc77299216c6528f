#include "flow/GameModeManager.h"

#include "flow/ChallengeManager.h"
#include "flow/GameFlowManager.h"

GameMode GameModeManager::CurrentMode() {
  const GameFlowManager* flow = GameFlowManager::Instance();
  return flow != nullptr ? flow->GetCurrentGameMode() : GameMode::None;
}

bool GameModeManager::IsMultiplayer() {
  switch (CurrentMode()) {
    case GameMode::MultiplayerDuel:
    case GameMode::BattleRoyale:
    case GameMode::EndlessCoop:
    case GameMode::CoopChallenge:
      return true;
    default:
      return false;
  }
}

bool GameModeManager::ConsciousnessTransferToKillerEnabled() {
  const ChallengeManager* challenges = ChallengeManager::Instance();
  const ChallengeManager::ChallengeRules* rules = challenges != nullptr ? challenges->GetCurrentChallenge() : nullptr;
  return rules != nullptr && rules->TransferConsciousnessToKiller;
}
