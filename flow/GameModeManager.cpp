#include "flow/GameModeManager.h"

#include "flow/ChallengeManager.h"
#include "flow/GameFlowManager.h"
#include "flow/LevelManager.h"
#include "flow/MetagameProgressManager.h"

GameMode GameModeManager::CurrentMode() {
  const GameFlowManager* flow = GameFlowManager::Instance();
  return flow != nullptr ? flow->GetCurrentGameMode() : GameMode::None;
}

bool GameModeManager::IsMultiplayer() {
  switch (CurrentMode()) {
    case GameMode::MultiplayerDuel:
    case GameMode::BattleRoyale:
    case GameMode::EndlessCoop:
    case GameMode::CoopChallenge: return true;
    default: return false;
  }
}

bool GameModeManager::ConsciousnessTransferToKillerEnabled() {
  const ChallengeManager* challenges = ChallengeManager::Instance();
  const ChallengeManager::ChallengeRules* rules = challenges != nullptr ? challenges->GetCurrentChallenge() : nullptr;
  if (rules != nullptr && rules->TransferConsciousnessToKiller) return true;
  const LevelManager* levels = LevelManager::Instance();
  return CurrentMode() == GameMode::Story && levels != nullptr &&
         levels->LastSpawnedLevelHasTag(LevelTags::TransferConsciousnessToKiller);
}

bool GameModeManager::IsStoryChapter5() {
  const MetagameProgressManager* progress = MetagameProgressManager::Instance();
  return Is(GameMode::Story) && progress != nullptr &&
         static_cast<int>(progress->GetProgress()) >= static_cast<int>(MetagameProgress::P10_ConqueredBattlecruiser);
}
