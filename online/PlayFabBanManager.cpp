#include "online/PlayFabBanManager.h"

#include "core/StaticRoutineRunner.h"
#include "engine/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/net/NetSession.h"
#include "robots/Character.h"
#include "voxels/bodyparts/DamageSourceType.h"

namespace {

engine::Routine disconnectAfterWait(engine::Ref<Character> player) {
  co_await engine::Wait::Seconds(2.0f);
  Character* robot = player.get();
  engine::net::NetSession* session = engine::net::Network::session();
  if (robot == nullptr || session == nullptr) co_return;
  if (engine::net::NetConnection* connection = robot->GetControllerConnectionServer()) session->Disconnect(*connection);
}

}  // namespace

void PlayFabBanManager::KillPlayerAndBanForSpeedHacking(Character* player) {
  if (player == nullptr || !engine::net::Network::IsServer()) return;
  engine::Debug::LogWarning("Speed hacking detected, banning player {}", player->GetPlayFabID());
  StaticRoutineRunner::StartStaticRoutine(disconnectAfterWait(engine::Ref<Character>(player)));
  player->Kill(nullptr, DamageSourceType::SpeedHackBanFire, -1);
}
