#include "modes/ArenaCoopManager.h"

#include <algorithm>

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
#include "flow/progression/EndlessModeManager.h"
#include "modes/CoopCustomGameManager.h"
#include "net/schema/NetTemplates.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "online/UpgradeCollectionToken.h"

void ArenaCoopManager::serverInitializeData() {
  if (state == nullptr || !engine::net::Network::IsServer()) return;
  state->SetHasWonRound(false);
  state->SetHasRoundStarted(false);
  state->SetHasLostGame(false);
  state->SetIsGarbageDoorOpen(false);
  state->SetIsWaitingForPlayersToJoin(true);
  state->SetUpgradeTimerStartTime(-100.0f);
  if (GameModeManager::IsCoopChallenge()) {
    const std::string challenge = CommandLineArgumentParser::GetCommandLineArgWithEquals(
        CommandLineArgumentParser::ArgumentTypes::COOP_CHALLENGE_ID);
    if (!challenge.empty()) state->SetActiveChallengeID(challenge);
  }
  const CoopCustomGameManager* settings = CoopCustomGameManager::Instance();
  if (!IsInviteGame || (settings != nullptr && settings->HasReceivedCustomizationSettings())) {
    initializeServerDataFromGameSettings();
  } else {
    state->SetIsWaitingForInviteConfiguration(true);
  }
  createUpgradeBotControllers();
  if (ArenaLiftManager* lift = ArenaLiftManager::Instance()) lift->SendLiftToArena();
  if (DelegateScheduler* scheduler = DelegateScheduler::Instance())
    scheduler->Schedule(engine::Delegate<void()>(&ArenaCoopManager::startCombat), 1.0f);
}

void ArenaCoopManager::OnClientCustomizationEventReceived() {
  if (state == nullptr || !engine::net::Network::IsServer()) return;
  state->SetIsWaitingForInviteConfiguration(false);
  initializeServerDataFromGameSettings();
}

const CoopCustomGameSettings& ArenaCoopManager::gameSettings() {
  static const CoopCustomGameSettings none;
  const CoopCustomGameManager* settings = CoopCustomGameManager::Instance();
  return settings != nullptr ? settings->GetServerSettings() : none;
}

int ArenaCoopManager::getStartNumLevelsWon(const CoopCustomGameSettings& settings) {
  const EndlessModeManager* endless = EndlessModeManager::Instance();
  if (!GameModeManager::IsEndlessCoop() || endless == nullptr) return 0;
  return endless->GetNumLevelsToBeatToStartDifficultyTier(settings.StartingTier);
}

void ArenaCoopManager::initializeServerDataFromGameSettings() {
  if (state == nullptr) return;
  const CoopCustomGameSettings& settings = gameSettings();
  state->SetIsFriendlyFireOn(settings.FriendlyFire);
  if (GameModeManager::IsEndlessCoop()) state->SetNumLevelsWon(getStartNumLevelsWon(settings));
  for (const std::string& id : MultiplayerPlayerInfoManager::GetPlayFabIDs())
    if (IPlayerInfoState* record = MultiplayerPlayerInfoManager::GetPlayerInfoState(id))
      initializePlayerInfoState(*record);
  giveSkillpointsToNewPlayers();
}

void ArenaCoopManager::initializePlayerInfoState(IPlayerInfoState& record) {
  if (!engine::net::Network::IsServer()) return;
  if (GameModeManager::IsCoopChallenge() && (state == nullptr || state->ActiveChallengeID().empty())) return;
  const std::string id = record.PlayFabID();
  if (std::find(_playersAwaitingSkillPoints.begin(), _playersAwaitingSkillPoints.end(), id) ==
      _playersAwaitingSkillPoints.end())
    _playersAwaitingSkillPoints.push_back(id);
  record.SetNumClones(0);
  record.SetHasConfirmedUpgrades(true);
  if (const UpgradeManager* upgrades = UpgradeManager::Instance())
    record.SetUpgrades(UpgradeCollectionToken::CreateFrom(upgrades->GetDefaultPlayerUpgradesArray()));
}

void ArenaCoopManager::giveSkillpointsToNewPlayers() {
  if (state == nullptr) return;
  const CoopCustomGameSettings& settings = gameSettings();
  const int skillPoints =
      std::max(state->NumLevelsWon(), 0) + settings.StartSkillPoints - getStartNumLevelsWon(settings);
  for (const std::string& id : _playersAwaitingSkillPoints)
    if (IPlayerInfoState* record = MultiplayerPlayerInfoManager::GetPlayerInfoState(id))
      record->SetSkillPoints(skillPoints);
  _playersAwaitingSkillPoints.clear();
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
