/*
 * Assembles the scene for a fight: first the event bus and the core services, then combat, sound,
 * effects and robot bookkeeping, and last the floor. Each part is its own object in the scene, and
 * nothing is kept here, so a call builds a whole new set. The upgrade manager is the one part
 * filled from a file, and its load errors go to the caller without stopping the build.
 */
#include "FightScene.h"

#include "arena/GlobalFireParticleSystem.h"
#include "combat/melee/AttackManager.h"
#include "combat/melee/WeaponManager.h"
#include "combat/projectiles/ProjectileManager.h"
#include "combat/upgrades/UpgradeCatalogue.h"
#include "combat/upgrades/UpgradeManager.h"
#include "core/CacheManager.h"
#include "core/DelegateScheduler.h"
#include "core/GlobalEventManager.h"
#include "core/PhysicsManager.h"
#include "core/TimeManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "flow/GameFlowManager.h"
#include "flow/levels/LevelSpecificWorldRoot.h"
#include "robots/CharacterAnimationManager.h"
#include "robots/CharacterTracker.h"
#include "robots/SwordLineRenderManager.h"

namespace vornak::app {

GlobalEventManager* BuildFightManagers(float floorSize, std::vector<std::string>& errors) {
  using engine::GameObject;
  auto* events = GameObject::Create("Events")->AddComponent<GlobalEventManager>();
  GameObject::Create("Time")->AddComponent<TimeManager>();
  GameObject::Create("Scheduler")->AddComponent<DelegateScheduler>();
  GameObject::Create("Cache")->AddComponent<CacheManager>();
  GameObject::Create("Flow")->AddComponent<GameFlowManager>()->SetCurrentGameMode(GameMode::Endless);
  engine::Instantiate(PhysicsManager::MakeTemplate());  // the game's world tuning
  // The combat managers come from their own templates, so their setup lives in MakeTemplate and a
  // change there reaches this scene too.
  engine::Instantiate(AttackManager::MakeTemplate());
  engine::Instantiate(WeaponManager::MakeTemplate());
  engine::Instantiate(ProjectileManager::MakeTemplate());
  // What the fight sounds like: the player's ears at the scene's origin, the
  // pooled sound players and our clip catalogue.
  GameObject::Create("Ears")->AddComponent<engine::AudioListener>();
  GameObject::Create("Audio")->AddComponent<AudioManager>()->Initialize();
  GameObject::Create("AudioLibrary")->AddComponent<AudioLibrary>();
  // What the fight looks like beyond the robots: flames and sword trails, as the gameplay scene draws them.
  engine::Instantiate(GlobalFireParticleSystem::MakeTemplate());
  engine::Instantiate(SwordLineRenderManager::MakeTemplate());
  GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
  GameObject::Create("Animations")->AddComponent<CharacterAnimationManager>();
  GameObject::Create("WorldRoot")->AddComponent<LevelSpecificWorldRoot>();
  auto* upgrades = GameObject::Create("Upgrades")->AddComponent<UpgradeManager>();
  // Loading comes before Initialize, so the manager already holds the catalogue's entries when it
  // initializes.
  UpgradeCatalogue::Load(*upgrades, UpgradeCatalogue::DefaultPath, errors);
  upgrades->Initialize();

  GameObject* floor = GameObject::Create("Floor");
  floor->SetLayer(engine::LayerMask::NameToLayer("Environment"));
  // The box is one metre high and centred on its object, so a centre at -0.5 spans -1 to 0 and
  // puts the walking surface at 0. Changing the height in SetSize means moving this centre by half
  // as much.
  floor->transform()->SetPosition(engine::Vector3(0.0f, -0.5f, 0.0f));
  floor->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(floorSize, 1.0f, floorSize));
  // The pointer refers to the component on the "Events" object; the caller does not own it.
  return events;
}

}  // namespace vornak::app
