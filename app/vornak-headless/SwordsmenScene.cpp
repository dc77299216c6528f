/*
 * Sets up a single-player fight on a network session inside this process and puts scripted robots
 * into it. BuildSwordsmenScene has to run first, because it starts the session to which
 * BuildScriptedSwordsman attaches its robots. These two and ShutDownSwordsmenScene share that
 * session through the one module that network() returns.
 */
#include "SwordsmenScene.h"

#include <string>
#include <utility>

#include "ai/controllers/AIController.h"
#include "app/common/FightScene.h"
#include "combat/melee/AttackManager.h"
#include "combat/melee/WeaponManager.h"
#include "combat/projectiles/ProjectileManager.h"
#include "combat/upgrades/UpgradeCatalogue.h"
#include "combat/upgrades/UpgradeCollection.h"
#include "combat/upgrades/UpgradeManager.h"
#include "core/CacheManager.h"
#include "core/DelegateScheduler.h"
#include "core/GlobalEventManager.h"
#include "core/PhysicsManager.h"
#include "core/TimeManager.h"
#include "engine/Prelude.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/net/NetSession.h"
#include "engine/net/NetworkModule.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "flow/GameFlowManager.h"
#include "flow/levels/LevelSpecificWorldRoot.h"
#include "net/schema/NetTemplates.h"
#include "net/schema/NetworkInternal_User.h"
#include "robots/CharacterAnimationManager.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"

namespace vornak::headless {
namespace {

// The module is built on the first call and outlives the scene, so registering and unregistering
// name the same object.
engine::net::NetworkModule& network() {
  static engine::net::NetworkModule module;
  return module;
}

}  // namespace

GlobalEventManager* BuildSwordsmenScene(const char* runName) {
  std::vector<std::string> errors;
  // Catalogue errors are only logged as warnings; the scene is still built.
  GlobalEventManager* events = vornak::app::BuildFightManagers(60.0f, errors);
  for (const std::string& error : errors) Debug::LogWarning("[{}] upgrade catalogue: {}", runName, error);

  NetworkInternal_User::Install();
  engine::Engine::Current().RegisterModule(network());
  network().session().StartSinglePlayer();
  return events;
}

FirstPersonMover* BuildScriptedSwordsman(const engine::Template& robotTemplate, const char* name, const Vector3& at,
                                         float yaw, bool playerTeam, std::vector<UpgradeTypeAndLevel> upgrades) {
  GameObject* object = engine::Instantiate(robotTemplate, at, Quaternion::Euler(0.0f, yaw, 0.0f));
  object->SetName(name);
  auto* robot = object->GetComponent<FirstPersonMover>();
  if (robot == nullptr) return nullptr;
  robot->CharacterName = name;
  robot->IsPlayerTeam = playerTeam;
  // The caller's list replaces the one from the template instead of adding to it. A template
  // without this component drops the list.
  if (auto* table = object->GetComponent<PreconfiguredUpgradeCollection>()) table->Upgrades = std::move(upgrades);
  // The script presses the keys: no fighting AI.
  if (AIController* ai = robot->GetComponent<AIController>()) engine::DestroyImmediate(ai);
  // By now the AI component is already gone, not merely queued for removal. A null entity skips
  // taking control, but the robot is still returned.
  engine::net::NetEntity* entity =
      engine::net::AttachObject(network().session(), NetTemplates::Mech_Swordsman1, *object);
  if (entity != nullptr) entity->TakeControl();
  if (robot->state() != nullptr) robot->state()->SetIsAIControlled(true);
  if (CharacterTracker* tracker = CharacterTracker::Instance()) tracker->TrackLivingCharacter(robot);
  return robot;
}

void ShutDownSwordsmenScene() {
  // With no session running, as when the scene was never built, nothing is torn down.
  if (!network().session().IsRunning()) return;
  network().session().Shutdown();
  if (engine::Engine::HasCurrent()) engine::Engine::Current().UnregisterModule(network());
  engine::net::NetSession::SetActive(nullptr);
}

}  // namespace vornak::headless
