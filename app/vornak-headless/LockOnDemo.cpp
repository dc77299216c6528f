// Lock-on without any device: the player's robot and two enemies on the
// single-player network, lock-on on from the start. Once the round starts
// the nearer enemy is locked and the player's move commands carry its id; a
// wheel notch of the input script switches to the other, killing that one
// moves the lock to the survivor, and V switches lock-on off.
#include "HeadlessScenario.h"
#include "PlayerRobotScene.h"
#include "ai/controllers/AIController.h"
#include "core/PhysicsManager.h"
#include "engine/Prelude.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/net/NetSession.h"
#include "engine/net/NetworkModule.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameFlowManager.h"
#include "input/aim/AutoAimController.h"
#include "input/aim/LockOnMarkersBuilder.h"
#include "net/schema/NetTemplates.h"
#include "net/schema/NetworkInternal_User.h"
#include "net/schema/commands/FPMoveCommandInput.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "robots/RobotTemplates.h"
#include "ui/root/GameUIRoot.h"
#include "voxels/bodyparts/DamageSourceType.h"

namespace vornak::headless {
namespace {

// The beats in the order they must happen.
enum Beat { NearLocked, SwitchedToFar, MovedToSurvivor, Released, Done };
// Names the beat being waited for, not the last one seen. It only moves forward during a run, so
// an event that comes too early does not count, and a missed beat keeps the run from reaching
// Done.
Beat g_beat = NearLocked;

// Created on first use and shared by the scene builder and the stop hook, so it outlives the
// scene's objects.
engine::net::NetworkModule& network() {
  static engine::net::NetworkModule module;
  return module;
}

// Returns null when the template carries no FirstPersonMover, which the scene builder checks
// before it adds the director.
FirstPersonMover* buildRobot(const char* name, const Vector3& at, bool player) {
  GameObject* object = engine::Instantiate(RobotTemplates::Mech_Player, at, Quaternion::identity());
  object->SetName(name);
  auto* robot = object->GetComponent<FirstPersonMover>();
  if (robot == nullptr) return nullptr;
  robot->IsPlayerTeam = player;
  robot->CharacterName = name;
  // The session must already be running here. Attaching returns the entity that the player's side
  // takes control of; enemies are marked as AI controlled in their network state instead.
  engine::net::NetEntity* entity = engine::net::AttachObject(network().session(), NetTemplates::Mech_Player, *object);
  if (player && entity != nullptr) entity->TakeControl();
  if (!player && robot->state() != nullptr) robot->state()->SetIsAIControlled(true);
  // The enemies stand still: they carry no fighting AI here.
  if (AIController* ai = robot->GetComponent<AIController>()) engine::DestroyImmediate(ai);
  if (CharacterTracker* tracker = CharacterTracker::Instance()) tracker->TrackLivingCharacter(robot);
  return robot;
}

// Starts the round, watches the lock and the player's move commands, and
// kills the far enemy once the lock is on it.
class LockOnDirector : public Behaviour {
 public:
  // Filled in by BuildScene after the component is added; LateUpdate does nothing while Player is
  // null. Without a Crosshair the first beat cannot pass.
  Ref<FirstPersonMover> Player, Near, Far;
  // The crosshair that marks the locked target on the screen.
  Ref<GameObject> Crosshair;

 protected:
  void Start() override { StartRoutine(Run()); }
  // Handles at most one beat per frame, since the switch runs a single case. The next condition is
  // first tested on a later frame.
  void LateUpdate() override {
    const AutoAimController* aim = AutoAimController::Instance();
    const FirstPersonMover* player = Player.get();
    if (aim == nullptr || player == nullptr) return;
    const Character* locked = aim->LockedTarget();
    const IFPMoveCommandInput* command = player->GetLastMoveCommandInput();
    // The command must name the same target as the controller, so this proves the lock reaches the
    // player's input and not just the aim code. It is false while nothing is locked, which also
    // keeps an empty Near or Far reference from matching a null target.
    const bool commandCarries = command != nullptr && locked != nullptr && command->HaveCameraTarget() &&
                                command->LockedTargetNetworkID() == locked->GetNetworkID();
    switch (g_beat) {
      case NearLocked:
        if (locked == Near.get() && commandCarries && Crosshair && Crosshair->activeSelf()) {
          Debug::Log("[LockOn] the nearer enemy is locked and marked; the move command carries its id {}",
                     locked->GetNetworkID().Packed());
          g_beat = SwitchedToFar;
        }
        break;
      case SwitchedToFar:
        if (locked == Far.get() && commandCarries) {
          Debug::Log("[LockOn] a wheel notch switched the lock to the other enemy");
          // Moving the beat on before the kill means this case is not entered again, so the far
          // enemy is killed once.
          g_beat = MovedToSurvivor;
          Far->Kill(Player.get(), DamageSourceType::Sword, 0);
        }
        break;
      case MovedToSurvivor:
        // The same enemy as in the first beat, but reached only after the kill, so a lock left
        // over from the start cannot satisfy it.
        if (locked == Near.get() && commandCarries) {
          Debug::Log("[LockOn] the locked enemy died; the lock moved to the survivor");
          g_beat = Released;
        }
        break;
      case Released:
        // Both tests are needed: a null target alone could also mean that no enemy was found while
        // lock-on is still enabled.
        if (!aim->AutoLockingEnabled() && locked == nullptr) {
          Debug::Log("[LockOn] V switched lock-on off and released the target");
          g_beat = Done;
        }
        break;
      case Done: break;
    }
  }

 private:
  Routine Run() {
    // This routine only starts the round. The wheel notch and V come from the input script, so its
    // timing has to fit around this half second.
    co_await Wait::Seconds(0.5f);
    if (GameFlowManager* flow = GameFlowManager::Instance()) flow->SetHasRoundStarted(true);
    Debug::Log("[LockOn] the round starts");
  }
};

void BuildScene(Scene&) {
  // The beat is a global that outlives the scene, so each build resets it.
  g_beat = NearLocked;
  BuildPlayerInputManagers();
  GameObject::Create("Flow")->AddComponent<GameFlowManager>()->SetCurrentGameMode(GameMode::Endless);
  engine::RectTransform* rootRect = engine::RectTransform::Create("GameUIRoot");
  rootRect->gameObject()->AddComponent<GameUIRoot>();
  // The controller exists before the markers are built, because the builder takes it as an
  // argument.
  auto* aim = GameObject::Create("AutoAim", rootRect)->AddComponent<AutoAimController>();
  rootRect->gameObject()->AddComponent<engine::Canvas>();
  engine::RectTransform* markers = LockOnMarkersBuilder::Build(rootRect, aim);

  GameObject::Create("Physics")->AddComponent<PhysicsManager>();
  // The floor the robots stand on.
  GameObject* floor = GameObject::Create("Floor");
  floor->SetLayer(engine::LayerMask::NameToLayer("Environment"));
  // Half of the 1 m height above -0.5 puts the surface at 0, where the robots are placed. The 60 m
  // sides reach 30 m each way from the centre.
  floor->transform()->SetPosition(Vector3(0.0f, -0.5f, 0.0f));
  floor->AddComponent<engine::BoxCollider>()->SetSize(Vector3(60.0f, 1.0f, 60.0f));

  // Types, module and session are set up in this order before any robot is built, since buildRobot
  // attaches each one to the session.
  NetworkInternal_User::Install();
  engine::Engine::Current().RegisterModule(network());
  network().session().StartSinglePlayer();
  FirstPersonMover* player = buildRobot("Player", Vector3::zero(), true);
  // From the player at the origin, this enemy is about 6.2 m away (1.5 across, 6 ahead) and the
  // other about 12.6 m (4 across, 12 ahead), on opposite sides. That gap settles which one counts
  // as the nearer.
  FirstPersonMover* nearEnemy = buildRobot("Near", Vector3(1.5f, 0.0f, 6.0f), false);
  FirstPersonMover* farEnemy = buildRobot("Far", Vector3(-4.0f, 0.0f, 12.0f), false);
  // Returning without a director leaves the beat at NearLocked, so the run is judged as failed.
  if (player == nullptr || nearEnemy == nullptr || farEnemy == nullptr) {
    Debug::LogError("[LockOn] the robots could not be built");
    return;
  }
  player->SetToBeMainPlayer();
  auto* director = GameObject::Create("Director")->AddComponent<LockOnDirector>();
  director->Player = player;
  director->Near = nearEnemy;
  director->Far = farEnemy;
  if (engine::Transform* crosshair = markers->Find("TargetCrosshair")) director->Crosshair = crosshair->gameObject();
}

void ShutDown() {
  // The stop hook may run when the scene never started its session; then there is nothing to end.
  if (!network().session().IsRunning()) return;
  network().session().Shutdown();
  if (engine::Engine::HasCurrent()) engine::Engine::Current().UnregisterModule(network());
  engine::net::NetSession::SetActive(nullptr);
}

const HeadlessScenarioRegistration kScenario({
    "lock-on",
    "lock-on with two enemies: the nearer is locked when the round starts, a wheel notch switches, a kill moves the "
    "lock to the survivor and V releases it (its own input script; 6 seconds)",
    6.0,
    "headless/lock_on.input",
    [] {
      // The scene is loaded by name, so it has to be registered first.
      SceneManager::RegisterScene("LockOn", BuildScene);
      SceneManager::LoadScene("LockOn");
    },
    [] { return g_beat == Done; },
    &ShutDown,
    "the lock-on run did not lock, switch, move to the survivor and release in that order",
});

}  // namespace
}  // namespace vornak::headless
