#include "platform/DebugMenu.h"

#include <stdexcept>

#include "combat/upgrades/UpgradeManager.h"
#include "engine/Log.h"
#include "flow/GameFlowManager.h"
#include "input/InputManager.h"
#include "online/MultiplayerSpectateManager.h"
#include "platform/AdminCommands.h"
#include "platform/DebugManager.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "ui/root/GameUIRoot.h"

void DebugMenu::Show() {
  engine::Debug::Log("Show");
  gameObject()->SetActive(true);
}

void DebugMenu::Hide() {
  gameObject()->SetActive(false);
  if (GameUIRoot* root = GameUIRoot::Instance()) root->RefreshCursorEnabled();
}

void DebugMenu::Start() {
  if (m_forceTouchToggle) m_forceTouchToggle->SetIsOnWithoutNotify(InputManager::EditorDebug_ForceShowTouchControls());
}

void DebugMenu::OnKillAllEnemiesClicked() {
  if (DebugManager* debug = DebugManager::Instance()) debug->KillAllEnemies();
  Hide();
}

void DebugMenu::OnKillPlayerClicked() {
  if (DebugManager* debug = DebugManager::Instance()) debug->KillPlayer();
  Hide();
}

void DebugMenu::OnDisableAllEnemiesClicked() {
  if (const CharacterTracker* tracker = CharacterTracker::Instance())
    for (const engine::Ref<Character>& robot : tracker->GetAllLivingCharacters())
      if (robot && !robot->IsPlayerTeam && robot->IsAIControlled()) robot->DisableAI();
  Hide();
}

void DebugMenu::OnIncreaseSkillPointsClicked() {
  if (UpgradeManager* upgrades = UpgradeManager::Instance()) upgrades->IncreaseSkillPoints();
}

void DebugMenu::OnResetDataClicked() {
  if (GameFlowManager* flow = GameFlowManager::Instance()) flow->ResetMetagameProgress();
  Hide();
}

void DebugMenu::OnThrowErrorClicked() {
  gameObject()->SetActive(false);
  // An uncaught fault the error capture reports like any other.
  throw std::runtime_error("Object reference not set to an instance of an object (debug menu)");
}

void DebugMenu::OnTurnOnSwordCutVisualizationClicked() {
  AdminCommands::TryDispatchAdminCommand(BattleRoyaleAdminCommandType::TurnOnSwordVisualization);
}

void DebugMenu::OnTurnOffSwordCutVisualizationClicked() {
  AdminCommands::TryDispatchAdminCommand(BattleRoyaleAdminCommandType::TurnOffSwordVisualization);
}

void DebugMenu::OnTurnOnServerDebugLoggingClicked() {
  AdminCommands::TryDispatchAdminCommand(BattleRoyaleAdminCommandType::TurnOnServerLogging);
}

void DebugMenu::OnMakeOneEnemyBeOnPlayerTeamClicked() {
  AdminCommands::TryDispatchAdminCommand(BattleRoyaleAdminCommandType::MakeOneEnemyPlayerTeam);
}

void DebugMenu::OnStartBRMatchClicked() {
  AdminCommands::TryDispatchAdminCommand(BattleRoyaleAdminCommandType::StartMatch);
  Hide();
}

void DebugMenu::OnAdminSpectateClicked() {
  AdminCommands::TryDispatchAdminCommand(BattleRoyaleAdminCommandType::ForcePlayerToSpectate);
  // The routine runs on the UI root: the panel's own object is hidden now.
  if (GameUIRoot* root = GameUIRoot::Instance()) {
    root->StartRoutine(waitThenEnterSpectateMode());
  } else {
    StartRoutine(waitThenEnterSpectateMode());
  }
  Hide();
}

engine::Routine DebugMenu::waitThenEnterSpectateMode() {
  co_await engine::Wait::Seconds(1.0f);
  if (MultiplayerSpectateManager* spectate = MultiplayerSpectateManager::Instance()) spectate->EnterSpectatorMode();
}

void DebugMenu::OnMakePlayInvulnerable() {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  if (Character* player = tracker != nullptr ? tracker->GetPlayer() : nullptr) {
    if (player->IsImmuneToDamage()) {
      player->MakeNotImmuneToDamage();
    } else {
      player->MakeImmuneToDamage();
    }
  }
  Hide();
}

void DebugMenu::OnMakeOneEnemyBeOnPlayerTeam() {
  if (DebugManager* debug = DebugManager::Instance()) debug->MakeOneEnemyBeOnPlayerTeam();
  Hide();
}

void DebugMenu::OnForcedShowTouchControlsChanged(bool force) {
  InputManager::SetEditorDebug_ForceShowTouchControls(force);
}
