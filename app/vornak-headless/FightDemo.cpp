// Two swordsmen fight without any device, on the single-player server: a
// timed script presses their keys (no AI) and moves them where a beat needs
// them. Red's chop cuts Blue, both chop at once so their blades meet, Red
// chops at Blue's left shoulder (a limb that comes off is printed too), Blue
// kicks Red over and Red rolls up, and Red's chop on Blue's head kills it.
// Each beat is printed as the robots report it.
#include <memory>
#include <string>
#include <vector>

#include "HeadlessScenario.h"
#include "ai/controllers/AIController.h"
#include "combat/melee/AttackManager.h"
#include "combat/melee/WeaponManager.h"
#include "combat/projectiles/ProjectileManager.h"
#include "combat/upgrades/UpgradeCatalogue.h"
#include "combat/upgrades/UpgradeCollection.h"
#include "combat/upgrades/UpgradeManager.h"
#include "core/CacheManager.h"
#include "core/DelegateScheduler.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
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
#include "robots/RobotTemplates.h"
#include "voxels/bodyparts/BaseBodyPart.h"

namespace vornak::headless {
namespace {

struct FightLog {
  int strikes = 0;
  int blocks = 0;
  int cuts = 0;
  int severed = 0;
  int fells = 0;
  int getUps = 0;
  int killed = 0;
};
FightLog g_log;

// A swordsman that says what happens to it.
class FightRobot : public FirstPersonMover {
 public:
  void OnSwordHitSword(FirstPersonMover* opponent, BlockSwordEvent* blockEvent, bool localIsPlayer1) override {
    ++g_log.blocks;
    Debug::Log("[Fight] sword block: {}'s blade met {}'s", CharacterName,
               opponent != nullptr ? opponent->CharacterName : std::string("?"));
    FirstPersonMover::OnSwordHitSword(opponent, blockEvent, localIsPlayer1);
  }
  void OnBodyPartsDamaged(BaseBodyPart* damagedBodyPart, const std::vector<BaseBodyPart*>& disconnectedBodyParts,
                          const Vector3& impactDirection, int attackID, bool knockbackOnImpact, Character* damageOrigin,
                          DamageSourceType damageSourceType) override {
    if (attackID != _lastAttackIDReported) {
      _lastAttackIDReported = attackID;
      ++g_log.cuts;
      Debug::Log("[Fight] voxels cut: {}'s {}", CharacterName,
                 damagedBodyPart != nullptr ? damagedBodyPart->gameObject()->name() : std::string("body"));
    }
    for (BaseBodyPart* part : disconnectedBodyParts) {
      ++g_log.severed;
      Debug::Log("[Fight] limb severed: {}'s {}", CharacterName,
                 part != nullptr ? part->gameObject()->name() : std::string("part"));
    }
    FirstPersonMover::OnBodyPartsDamaged(damagedBodyPart, disconnectedBodyParts, impactDirection, attackID,
                                         knockbackOnImpact, damageOrigin, damageSourceType);
  }
  void SendFalling(const Vector3& direction, float powerMultiplier, float stayDownMultiplier,
                   float verticalForceAddition, Character* characterWhoKickedUs) override {
    if (characterWhoKickedUs != nullptr && IsAlive() && Time::time() > _lastFellTime + 0.5f) {
      _lastFellTime = Time::time();
      ++g_log.fells;
      Debug::Log("[Fight] a kick fells {}: {} kicked it", CharacterName, characterWhoKickedUs->CharacterName);
    }
    FirstPersonMover::SendFalling(direction, powerMultiplier, stayDownMultiplier, verticalForceAddition,
                                  characterWhoKickedUs);
  }

 private:
  int _lastAttackIDReported = -1;
  float _lastFellTime = -1000.0f;
};

const engine::Template& FightRobotTemplate() {
  static const engine::Template robot = RobotTemplates::MakeHumanoid(
      "Mech_Swordsman1", [](GameObject& root) -> FirstPersonMover* { return root.AddComponent<FightRobot>(); });
  return robot;
}

engine::net::NetworkModule& network() {
  static engine::net::NetworkModule module;
  return module;
}

FirstPersonMover* buildRobot(const char* name, const Vector3& at, float yaw, bool redTeam) {
  GameObject* object = engine::Instantiate(FightRobotTemplate(), at, Quaternion::Euler(0.0f, yaw, 0.0f));
  object->SetName(name);
  auto* robot = object->GetComponent<FirstPersonMover>();
  if (robot == nullptr) return nullptr;
  robot->CharacterName = name;
  robot->IsPlayerTeam = redTeam;
  if (auto* upgrades = object->GetComponent<PreconfiguredUpgradeCollection>())
    upgrades->Upgrades = {{UpgradeType::SwordUnlock, 1}, {UpgradeType::KickUnlock, 1}, {UpgradeType::BlockSwords, 1}};
  // The script presses the keys: no fighting AI.
  if (AIController* ai = robot->GetComponent<AIController>()) engine::DestroyImmediate(ai);
  engine::net::NetEntity* entity =
      engine::net::AttachObject(network().session(), NetTemplates::Mech_Swordsman1, *object);
  if (entity != nullptr) entity->TakeControl();
  if (robot->state() != nullptr) robot->state()->SetIsAIControlled(true);
  if (CharacterTracker* tracker = CharacterTracker::Instance()) tracker->TrackLivingCharacter(robot);
  return robot;
}

void onCharacterKilled(Character* killed) {
  ++g_log.killed;
  Debug::Log("[Fight] CharacterKilled {}", killed != nullptr ? killed->CharacterName : std::string("?"));
}

class FightDirector : public Behaviour {
 public:
  Ref<FirstPersonMover> Red, Blue;

 protected:
  void Start() override { StartRoutine(Run()); }
  void LateUpdate() override {
    for (FirstPersonMover* robot : {Red.get(), Blue.get()}) {
      if (robot == nullptr) continue;
      const int index = robot == Red.get() ? 0 : 1;
      if (robot->GetAttackCount() > _strikes[index]) {
        _strikes[index] = robot->GetAttackCount();
        ++g_log.strikes;
        Debug::Log("[Fight] strike: {} swings its sword", robot->CharacterName);
      }
      const bool down = robot->IsOnFloorFromKick() || robot->IsFalling();
      if (_down[index] && !down && robot->IsAlive()) {
        ++g_log.getUps;
        Debug::Log("[Fight] {} gets up", robot->CharacterName);
      }
      _down[index] = down;
    }
  }

 private:
  static void strike(FirstPersonMover* robot) {
    if (robot != nullptr && robot->IsAlive()) robot->SetAttackKeyDown(true);
  }

  // Puts a robot where the script needs it: Red at the centre facing +z, Blue
  // facing it from (x, z).
  static void place(FirstPersonMover* robot, float x, float z, float yaw) {
    if (robot == nullptr || !robot->IsAlive()) return;
    robot->transform()->SetPosition(Vector3(x, 0.0f, z));
    robot->transform()->SetEulerAngles(Vector3(0.0f, yaw, 0.0f));
    Debug::Log("[Fight] {} steps to ({:.2f}, {:.2f})", robot->CharacterName, x, z);
  }
  void placeBlue(float x, float z) { place(Blue.get(), x, z, 180.0f); }

  Routine Run() {
    co_await Wait::Seconds(1.0f);
    if (GameFlowManager* flow = GameFlowManager::Instance()) flow->SetHasRoundStarted(true);
    // Both right arms swing in one plane: Red's chop cuts Blue's sword arm, then
    // both chop at once and the blades meet.
    placeBlue(2.1f, 2.4f);
    co_await Wait::Seconds(0.3f);
    strike(Red.get());
    co_await Wait::Seconds(1.2f);
    for (int i = 0; i < 4 && g_log.blocks == 0; ++i) {
      strike(Red.get());
      strike(Blue.get());
      co_await Wait::Seconds(1.2f);
    }
    // Red's chops come down beside Blue's head, through its left shoulder, until the arm comes off.
    const float offsets[] = {0.45f, 0.3f, 0.2f, 0.45f, 0.3f, 0.2f};
    for (int i = 0; i < 6 && g_log.severed == 0 && Blue->IsAlive(); ++i) {
      placeBlue(offsets[i], 2.4f);
      co_await Wait::Seconds(0.2f);
      strike(Red.get());
      co_await Wait::Seconds(1.2f);
    }
    // Blue walks into Red and kicks it over; Red lies, then gets up.
    placeBlue(0.0f, 2.4f);
    Blue->SetVerticalMovement(1.0f);
    co_await Wait::Seconds(0.3f);
    Blue->SetVerticalMovement(0.0f);
    if (Blue->IsAlive()) Blue->SetSecondAttackKeyDown(true);
    co_await Wait::Seconds(3.0f);
    // Red presses attack to roll up, walks back and chops down on Blue's head.
    strike(Red.get());
    co_await Wait::Seconds(1.5f);
    place(Red.get(), 0.0f, 0.0f, 0.0f);
    placeBlue(1.05f, 2.4f);
    co_await Wait::Seconds(0.5f);
    for (int i = 0; i < 6 && Blue->IsAlive(); ++i) {
      strike(Red.get());
      co_await Wait::Seconds(1.2f);
    }
  }

  int _strikes[2] = {0, 0};
  bool _down[2] = {false, false};
};

void BuildScene(Scene&) {
  g_log = FightLog{};
  auto* events = GameObject::Create("Events")->AddComponent<GlobalEventManager>();
  events->AddEventListener<Character*>(GlobalEvents::CharacterKilled,
                                       GlobalEventManager::TypedCallback<Character*>(&onCharacterKilled));
  GameObject::Create("Time")->AddComponent<TimeManager>();
  GameObject::Create("Scheduler")->AddComponent<DelegateScheduler>();
  GameObject::Create("Cache")->AddComponent<CacheManager>();
  GameObject::Create("Flow")->AddComponent<GameFlowManager>()->SetCurrentGameMode(GameMode::Endless);
  auto* physics = GameObject::Create("Physics")->AddComponent<PhysicsManager>();
  physics->Gravity = -20.0f;
  physics->GroundFrictionMultiplier = 8.0f;
  physics->WallFrictionMultiplier = 2.0f;
  engine::Instantiate(AttackManager::MakeTemplate());
  engine::Instantiate(WeaponManager::MakeTemplate());
  engine::Instantiate(ProjectileManager::MakeTemplate());
  GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
  GameObject::Create("Animations")->AddComponent<CharacterAnimationManager>();
  GameObject::Create("WorldRoot")->AddComponent<LevelSpecificWorldRoot>();
  auto* upgrades = GameObject::Create("Upgrades")->AddComponent<UpgradeManager>();
  std::vector<std::string> errors;
  UpgradeCatalogue::Load(*upgrades, UpgradeCatalogue::DefaultPath, errors);
  for (const std::string& error : errors) Debug::LogWarning("[Fight] upgrade catalogue: {}", error);
  upgrades->Initialize();

  GameObject* floor = GameObject::Create("Floor");
  floor->SetLayer(engine::LayerMask::NameToLayer("Environment"));
  floor->transform()->SetPosition(Vector3(0.0f, -0.5f, 0.0f));
  floor->AddComponent<engine::BoxCollider>()->SetSize(Vector3(60.0f, 1.0f, 60.0f));

  NetworkInternal_User::Install();
  engine::Engine::Current().RegisterModule(network());
  network().session().StartSinglePlayer();
  FirstPersonMover* red = buildRobot("Red", Vector3::zero(), 0.0f, true);
  FirstPersonMover* blue = buildRobot("Blue", Vector3(0.0f, 0.0f, 2.4f), 180.0f, false);
  if (red == nullptr || blue == nullptr) {
    Debug::LogError("[Fight] the robots could not be built");
    return;
  }
  auto* director = GameObject::Create("Director")->AddComponent<FightDirector>();
  director->Red = red;
  director->Blue = blue;
}

void ShutDown() {
  if (!network().session().IsRunning()) return;
  network().session().Shutdown();
  if (engine::Engine::HasCurrent()) engine::Engine::Current().UnregisterModule(network());
  engine::net::NetSession::SetActive(nullptr);
}

bool Succeeded() {
  Debug::Log("[Fight] strikes {}, blocks {}, cuts {}, limbs severed {}, kicks that fell {}, get-ups {}, killed {}",
             g_log.strikes, g_log.blocks, g_log.cuts, g_log.severed, g_log.fells, g_log.getUps, g_log.killed);
  return g_log.strikes > 0 && g_log.blocks > 0 && g_log.cuts > 0 && g_log.fells > 0 && g_log.getUps > 0 &&
         g_log.killed == 1;
}

const HeadlessScenarioRegistration kScenario({
    "fight",
    "two scripted swordsmen fight on the single-player server: strikes, a sword block, cuts, a kick that fells a "
    "robot and its getting up, and one death (30 seconds)",
    30.0,
    nullptr,
    [] {
      SceneManager::RegisterScene("Fight", BuildScene);
      SceneManager::LoadScene("Fight");
    },
    &Succeeded,
    &ShutDown,
    "the fight did not show a strike, a block, a cut, a felling kick, a get-up and one death",
});

}  // namespace
}  // namespace vornak::headless
