#include "flow/GameFlowManager.h"

#include "arena/ArenaLift.h"
#include "arena/ArenaLiftManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/audio/AudioManager.h"
#include "engine/Log.h"
#include "engine/net/NetSession.h"
#include "flow/ChallengeManager.h"
#include "flow/GameModeManager.h"
#include "flow/MetagameProgressManager.h"
#include "ui/root/GameUIRoot.h"
#include "ui/settings/SettingsManager.h"
#include "ui/title/TitleScreenUI.h"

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

engine::Event<>& GameFlowManager::OnTitleScreenInitializeFinished() {
  static engine::Event<> event;
  return event;
}

void GameFlowManager::ShowTitleScreen() {
  GameUIRoot* ui = GameUIRoot::Instance();
  if (ui == nullptr || !ui->TitleScreenUI) return;
  ui->TitleScreenUI->Show();
  ui->RefreshCursorEnabled();
}

void GameFlowManager::HideTitleScreen(bool showPlayerUI) {
  GameUIRoot* ui = GameUIRoot::Instance();
  if (ui == nullptr) return;
  if (ui->TitleScreenUI) ui->TitleScreenUI->Hide();
  if (showPlayerUI) ui->SetPlayerHUDVisible(true);
  ui->RefreshCursorEnabled();
}

void GameFlowManager::StartEndlessModeGame() {
  _gameMode = GameMode::Endless;
  _hasRoundStarted = false;
  _hasWonRound = false;
  _hasLostRound = false;
  HideTitleScreen(true);
  engine::Debug::Log("[GameFlowManager] endless game started");
}

void GameFlowManager::StartStoryModeGame(bool resetData) {
  _gameMode = GameMode::Story;
  _hasRoundStarted = false;
  _hasWonRound = false;
  _hasLostRound = false;
  HideTitleScreen(true);
  engine::Debug::Log("[GameFlowManager] story game started{}", resetData ? " from a reset run" : "");
}

void GameFlowManager::StartLevelEditorMode() {
  _gameMode = GameMode::LevelEditor;
  HideTitleScreen(false);
  engine::Debug::Log("[GameFlowManager] level editor started");
}

void GameFlowManager::SwapOutTitleScreenLevel() {
  if (_isSwappingTitleScreenLevel) return;
  engine::Debug::Log("[GameFlowManager] title level swapped");
}

void GameFlowManager::ResetMetagameProgress() {
  if (MetagameProgressManager* progress = MetagameProgressManager::Instance()) progress->ResetToChapter1();
  if (SettingsManager* settings = SettingsManager::Instance()) settings->ResetData();
  ResetGameAndSpawnHuman(false);
}
