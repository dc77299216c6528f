/*
 * Removes a cheating player from the running match and then bans his account. The match part runs
 * first and on the server alone: a delayed disconnect is scheduled, the clones are zeroed, the
 * head is set alight and the robot is killed. The backend request comes last and needs only the
 * player's id, so it does not depend on the robot any more.
 */
#include "online/PlayFabBanManager.h"

#include "arena/FireManager.h"
#include "core/StaticRoutineRunner.h"
#include "engine/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/net/NetSession.h"
#include "flow/GameFlowManager.h"
#include "online/BanOrWarningMessage.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "platform/AnalyticsManager.h"
#include "robots/Character.h"
#include "services/playfab/PlayFabServerAPI.h"
#include "voxels/bodyparts/DamageSourceType.h"
#include "voxels/bodyparts/MechBodyPart.h"

namespace {

engine::Routine disconnectAfterWait(engine::Ref<Character> player) {
  co_await engine::Wait::Seconds(2.0f);
  // Robot and session are both looked up after the wait, because either may have gone in the
  // meantime; then there is nothing to disconnect.
  Character* robot = player.get();
  engine::net::NetSession* session = engine::net::Network::session();
  if (robot != nullptr && session != nullptr)
    if (engine::net::NetConnection* connection = robot->GetControllerConnectionServer())
      session->Disconnect(*connection);
}

}  // namespace

std::string PlayFabBanManager::SpeedHackBanReason() {
  BanOrWarningMessage reason;
  reason.IsWarning = false;
  if (const GameFlowManager* flow = GameFlowManager::Instance()) reason.GameMode = flow->GetCurrentGameMode();
  reason.NumDays = 1;
  reason.PlayerAction = "speedhacking";
  return reason.ToJson();
}

void PlayFabBanManager::KillPlayerAndBanForSpeedHacking(Character* player) {
  if (player == nullptr || !engine::net::Network::IsServer()) return;
  // Copied up front, since the id is still needed after the robot has been killed.
  const std::string playFabID = player->GetPlayFabID();
  engine::Debug::LogWarning("Speed hacking detected, banning player {}", playFabID);
  StaticRoutineRunner::StartStaticRoutine(disconnectAfterWait(engine::Ref<Character>(player)));
  // No clones left: the player cannot come back into the match.
  MultiplayerPlayerInfoManager::SetNumClones(playFabID, 0);
  // The head burns with the ban fire.
  const FireSpreadDefinition* banFire = FireManager::GetFireSpreadDefinition(FireType::BanFire);
  // Burning is optional: without a fire definition or a head the loop does nothing and the kill
  // below still happens.
  for (MechBodyPart* part : player->GetAllBodyParts()) {
    if (part == nullptr || banFire == nullptr || part->PartType != MechBodyPartType::Head) continue;
    part->ConsumeByFire(banFire, DamageSourceType::SpeedHackBanFire);
    break;
  }
  player->Kill(nullptr, DamageSourceType::SpeedHackBanFire, -1);
  // A player without an id has still been punished in the match; only the account ban is skipped.
  if (playFabID.empty()) return;
  const PlayFabBanManager* manager = Instance();
  services::PlayFabServerAPI::BanUser(
      playFabID, SpeedHackBanReason(), manager != nullptr ? manager->SpeedHackBanHours : 24, nullptr,
      [](const services::PlayFabError& error) {
        AnalyticsManager::LogNonCrashingError("PlayFabBanManager failed", error.GenerateErrorReport());
      });
}
