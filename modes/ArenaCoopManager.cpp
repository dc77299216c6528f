#include "modes/ArenaCoopManager.h"

#include "arena/ArenaLiftManager.h"
#include "combat/upgrades/MultiplayerUpgradeBotController.h"
#include "combat/upgrades/UpgradeManager.h"
#include "combat/upgrades/UpgradeStation.h"
#include "core/CommandLineArgumentParser.h"
#include "core/DelegateScheduler.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/net/NetSession.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "net/schema/NetTemplates.h"

void ArenaCoopManager::serverInitializeData() {
  if (state == nullptr || !engine::net::Network::IsServer()) return;
  state->SetHasWonRound(false);
  state->SetHasRoundStarted(false);
  state->SetHasLostGame(false);
  state->SetIsGarbageDoorOpen(false);
  state->SetIsWaitingForPlayersToJoin(true);
  state->SetUpgradeTimerStartTime(-100.0f);
  state->SetNumLevelsWon(GameModeManager::IsEndlessCoop() ? LevelsToReachStartingTier : 0);
  if (GameModeManager::IsCoopChallenge()) {
    const std::string challenge = CommandLineArgumentParser::GetCommandLineArgWithEquals(
        CommandLineArgumentParser::ArgumentTypes::COOP_CHALLENGE_ID);
    if (!challenge.empty()) state->SetActiveChallengeID(challenge);
  }
  if (!IsInviteGame || HasReceivedInviteConfiguration) {
    applyGameSettings();
  } else {
    state->SetIsWaitingForInviteConfiguration(true);
  }
  createUpgradeBotControllers();
  if (ArenaLiftManager* lift = ArenaLiftManager::Instance()) lift->SendLiftToArena();
  if (DelegateScheduler* scheduler = DelegateScheduler::Instance())
    scheduler->Schedule(engine::Delegate<void()>(&ArenaCoopManager::startCombat), 1.0f);
}

void ArenaCoopManager::ServerReceivedInviteConfiguration(bool friendlyFire) {
  HasReceivedInviteConfiguration = true;
  FriendlyFireSetting = friendlyFire;
  if (state == nullptr) return;
  applyGameSettings();
  state->SetIsWaitingForInviteConfiguration(false);
}

void ArenaCoopManager::applyGameSettings() {
  if (state != nullptr) state->SetIsFriendlyFireOn(FriendlyFireSetting);
}

void ArenaCoopManager::createUpgradeBotControllers() {
  const UpgradeManager* upgrades = UpgradeManager::Instance();
  engine::net::NetSession* session = engine::net::Network::session();
  if (upgrades == nullptr || session == nullptr) return;
  for (const engine::Ref<UpgradeStation>& station : upgrades->CoopUpgradeStations) {
    if (!station) continue;
    bool made = false;
    for (const engine::Ref<MultiplayerUpgradeBotController>& controller : _upgradeBotControllers)
      made = made || (controller && controller->state() != nullptr &&
                      controller->state()->UpgradeStationID() == station->MultiplayerID);
    if (made) continue;
    engine::net::NetEntity* entity = session->Instantiate(NetTemplates::MultiplayerUpgradeBotController);
    MultiplayerUpgradeBotController* controller =
        entity != nullptr ? entity->gameObject()->GetComponent<MultiplayerUpgradeBotController>() : nullptr;
    if (controller == nullptr || controller->state() == nullptr) {
      engine::Debug::LogWarning("No upgrade robot controller could be made for co-op station {}",
                                station->MultiplayerID);
      continue;
    }
    controller->state()->SetUpgradeStationID(station->MultiplayerID);
    _upgradeBotControllers.emplace_back(controller);
  }
}

void ArenaCoopManager::startCombat() {
  if (GameFlowManager* flow = GameFlowManager::Instance()) flow->StartCombat();
}
