#include "flow/CloneSpawner.h"

#include "ai/enemies/EnemyFactory.h"
#include "core/persistence/GameDataManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/net/NetEntity.h"
#include "engine/net/NetSession.h"
#include "engine/net/NetworkModule.h"
#include "flow/GameModeManager.h"
#include "net/schema/NetTemplates.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "robots/RobotTemplates.h"

namespace {

// The network template named as the robot template without its folder (0: none).
int networkTemplateFor(const engine::Template& robotTemplate) {
  const std::string& name = robotTemplate.name();
  const std::string_view leaf = std::string_view(name).substr(name.rfind('/') + 1);
  for (const NetTemplateEntry& entry : NetTemplates::All())
    if (leaf == entry.name) return entry.id;
  return 0;
}

// An enemy body that became the player takes the player template's speeds
// and basic upgrades once it has settled, a tenth of a second later.
engine::Routine waitThenMatchSpeedAndUpgradesToPlayerTemplate(engine::Ref<FirstPersonMover> robot) {
  co_await engine::Wait::Seconds(0.1f);
  if (FirstPersonMover* body = robot.get()) body->MatchSpeedAndUpgradesToPlayerAfterTransfer(false);
}

}  // namespace

FirstPersonMover* CloneSpawner::SpawnClone(const CloneSpawningData& spawnData) {
  engine::net::NetSession* session = engine::net::Network::session();
  if (session == nullptr || !session->IsRunning() || !session->IsServer()) {
    engine::Debug::LogError("Only the server may spawn players!");
    return nullptr;
  }
  engine::Debug::Log("GameFlow SpawnPlayer is main player: {}", spawnData.AssignMainPlayer);

  // The player's mind may live in an enemy kind; then that robot is spawned.
  GameDataManager* data = GameDataManager::Instance();
  const EnemyType transferredTo = data != nullptr ? data->GetTransferredToEnemyType() : EnemyType::None;
  const EnemyFactory* factory = EnemyFactory::Instance();
  const engine::Template* enemyTemplate =
      transferredTo != EnemyType::None && spawnData.CharacterModel == nullptr && factory != nullptr
          ? factory->GetEnemyTemplate(transferredTo)
          : nullptr;
  const engine::Template& robotTemplate = enemyTemplate != nullptr ? *enemyTemplate : RobotTemplates::Mech_Player;
  const int networkTemplate = enemyTemplate != nullptr ? networkTemplateFor(*enemyTemplate) : NetTemplates::Mech_Player;

  // Not under the level world root: the player's robot outlives the level.
  engine::GameObject* robot = engine::Instantiate(robotTemplate, nullptr, spawnData.Position, spawnData.Rotation);
  if (robot == nullptr) return nullptr;
  auto* mover = robot->GetComponent<FirstPersonMover>();
  if (mover == nullptr) {
    engine::Destroy(robot);
    return nullptr;
  }
  if (spawnData.CharacterModel != nullptr) mover->CharacterModelTemplate = spawnData.CharacterModel;
  mover->IsPlayerTeam = true;
  engine::net::NetEntity* entity =
      networkTemplate != 0 ? engine::net::AttachObject(*session, networkTemplate, *robot) : nullptr;
  robot->transform()->SetPosition(spawnData.Position);
  robot->transform()->SetRotation(spawnData.Rotation);
  mover->SetSpawnPosition(spawnData.Position);
  if (spawnData.AssignMainPlayer) {
    if (CharacterTracker* tracker = CharacterTracker::Instance()) tracker->SetPlayer(mover);
    engine::Debug::Log("GameFlow SpawnPlayer is main player: Click here to find it in hierarchy");
    if (entity != nullptr && GameModeManager::IsSinglePlayer()) entity->TakeControl();
  }
  // The body's own camera is on from its spawn; a clone's rig is hidden by
  // its spawner, so only the main player's camera draws.
  mover->SetPlayerCameraEnabled(true);
  // An enemy body the player's mind lives in answers to the player's hands,
  // not its AI, and looks out with the player's eyes.
  if (enemyTemplate != nullptr && spawnData.AssignMainPlayer) {
    mover->SetToBeMainPlayer();
    mover->StartRoutine(waitThenMatchSpeedAndUpgradesToPlayerTemplate(mover));
    mover->ReplaceEyeColorWithPlayerColor(false);
  }
  return mover;
}
