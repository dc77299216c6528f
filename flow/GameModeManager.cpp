#include "flow/GameModeManager.h"

#include "arena/ArenaLiftManager.h"
#include "editor/LevelEditorScreenshotManager.h"
#include "engine/net/NetSession.h"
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

bool GameModeManager::IsInLevelEditorOrTakingScreenshots() {
  return IsInLevelEditor() || LevelEditorScreenshotManager::_isScreenshotting;
}

bool GameModeManager::IsCurrentLevelHidingTheArena() {
  const LevelManager* levels = LevelManager::Instance();
  return levels != nullptr && levels->IsCurrentLevelHidingTheArena();
}

bool GameModeManager::IsAdventureLevel() {
  if (Is(GameMode::Adventure)) return true;
  return (IsLevelPlaytest() || IsChallenge()) && IsCurrentLevelHidingTheArena();
}

namespace {
MetagameProgress currentProgress() {
  const MetagameProgressManager* progress = MetagameProgressManager::Instance();
  return progress != nullptr ? progress->GetProgress() : MetagameProgress::P0_None;
}
}  // namespace

bool GameModeManager::IsStoryChapter4() {
  const MetagameProgress p = currentProgress();
  return Is(GameMode::Story) && p >= MetagameProgress::P7_CompletedTowerAssault &&
         p < MetagameProgress::P10_ConqueredBattlecruiser;
}

bool GameModeManager::IsStoryChapter5() {
  return Is(GameMode::Story) && currentProgress() >= MetagameProgress::P10_ConqueredBattlecruiser;
}

bool GameModeManager::ShouldEnemiesSpawnActive() {
  if (IsNonCoopMultiplayer()) return true;
  const ArenaLiftManager* lift = ArenaLiftManager::Instance();
  return lift != nullptr && lift->GetLiftTarget() == ArenaLiftPosition::Arena;
}

bool GameModeManager::CanSpawnEnemies() {
  if (IsNonCoopMultiplayer()) return false;
  return !(IsCoop() && engine::net::Network::IsClient());
}
