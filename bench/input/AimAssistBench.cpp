// The aim assist's hot paths with 16 robots around the player (a few of
// them behind walls). Targets: one frame of the automatic locked state with
// its re-targeting at most 20 us; the centre-of-view and screen-centre picks
// at most 20 us each when the best candidate is in sight; a frame of tap
// targeting with five taps at most 60 us; a five-touch frame of the touch
// controls' tap-block queries at most 20 us. None allocates in a steady
// frame; counters report allocations. The tap frame is a whole frame of the
// scene; the frame without taps beside it shows the scene's own share.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "core/GlobalEventManager.h"
#include "core/PhysicsManager.h"
#include "core/persistence/GameplayVariablesData.h"
#include "engine/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/AllocationCounter.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/input/mapping/TouchControls.h"
#include "engine/net/NetProcessState.h"
#include "engine/net/NetSession.h"
#include "engine/net/NetworkModule.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameFlowManager.h"
#include "input/TouchControlsUI.h"
#include "input/aim/AutoAimController.h"
#include "input/aim/AutoAimState.h"
#include "input/aim/TapTargeting.h"
#include "net/schema/NetTemplates.h"
#include "net/schema/NetworkInternal_User.h"
#include "robots/CharacterModel.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// A humanoid whose aim points are its position, standing on the ground.
class BenchRobot : public FirstPersonMover {
 public:
  // With the aim, eye and chest points all at the transform's position, sight lines run from
  // origin to origin and do not depend on the parts of a model. The model these robots get is a
  // bare component.
  bool IsOnGround() const override { return true; }
  Vector3 GetPositionForAIToAimAt(bool /*isRangedAttack*/) const override { return transform()->position(); }
  Vector3 GetPositionForAIToAimAt(bool /*isRangedAttack*/, const Vector3& /*closestTo*/) const override {
    return transform()->position();
  }
  Vector3 GetPositionToRaycastFromEyes() const override { return transform()->position(); }
  Vector3 GetCenterOfChestPosition() const override { return transform()->position(); }
  // Sets the inherited _characterModel from inside the class. Scene::robot() calls it after the
  // robot is attached to the session and before the tracker learns of it.
  void GiveModel() { _characterModel = gameObject()->AddComponent<CharacterModel>(); }
};

// One running engine with a player, 16 enemies and an aim controller, built anew each time a
// benchmark function is called. The library may call a function several times while it settles on
// an iteration count, so the destructor has to leave nothing behind for the next Scene.
struct Scene {
  // The order matters: robot() uses both the tracker and the network session, so the tracker is
  // made and the single-player session started before the first robot. The aim controller comes
  // last, when the player and the enemies are already tracked.
  Scene() {
    engine::Device::SetScreenSize(1280, 720);
    GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    GameObject::Create("Physics")->AddComponent<PhysicsManager>();
    tracker = GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    auto* flow = GameObject::Create("Flow")->AddComponent<GameFlowManager>();
    flow->SetCurrentGameMode(GameMode::Endless);
    flow->SetHasRoundStarted(true);
    NetworkInternal_User::Install();
    engine.RegisterModule(network);
    network.session().StartSinglePlayer();
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->SetTag("MainCamera");
    camera = cameraObject->AddComponent<engine::Camera>();
    player = robot(Vector3::zero(), true);
    tracker->SetPlayer(player);
    // 16 robots in front and around, four of them behind a wall.
    for (int i = 0; i < 16; ++i) {
      // Spreads the enemies evenly from -1.2 to 1.2 radians, 0.16 apart, with angle 0 straight
      // along +z. Distances repeat as 8, 11, 14 and 17. For i = 5 the angle is -0.4 and the
      // distance 11, which puts the robot near (-4.3, 0, 10.1).
      const float angle = -1.2f + 2.4f * static_cast<float>(i) / 15.0f;
      const float distance = 8.0f + static_cast<float>(i % 4) * 3.0f;
      enemies.push_back(robot(Vector3(std::sin(angle) * distance, 0.0f, std::cos(angle) * distance), false));
    }
    // Centred at height 0 and 4 high, the wall reaches from -2 to 2, so it can cut sight lines
    // between robots, whose eye and aim points lie at height 0.
    wall(Vector3(-6.0f, 0.0f, 5.0f), Vector3(4.0f, 4.0f, 0.5f));
    aim = GameObject::Create("AutoAim")->AddComponent<AutoAimController>();
    // The controller is handed the address of a member, so the tuning data has to outlive it. It
    // does, because the destructor shuts the engine down in its body, before any member is
    // destroyed.
    aim->SetGameVarData(&tuning);
    // Gives the controller a few frames to pick a target before anything is measured.
    // BM_AutoTargetLockedFrame16 relies on this and skips itself if no lock came of it.
    runner.Step(3);
  }
  // Stops the network module first and then the engine, while both still exist. Left to the
  // members alone, the module would be destroyed before the engine it is registered with, since it
  // is declared after it.
  ~Scene() {
    engine::net::StopNetworkModule(network);
    engine.Shutdown();
  }
  // Makes one tracked robot of either team. The object is attached to the session before state()
  // is used to set the AI flag, so that order should be kept. Everyone but the player's team is
  // marked as AI-controlled.
  BenchRobot* robot(const Vector3& position, bool playerTeam) {
    auto* r = GameObject::Create(playerTeam ? "Player" : "Enemy")->AddComponent<BenchRobot>();
    r->IsPlayerTeam = playerTeam;
    r->transform()->SetPosition(position);
    engine::net::AttachObject(network.session(), NetTemplates::Mech_Player, *r->gameObject());
    r->state()->SetIsAIControlled(!playerTeam);
    r->GiveModel();
    tracker->TrackLivingCharacter(r);
    // A body the tap's sphere can meet.
    GameObject* body = GameObject::Create("Body");
    body->transform()->SetParent(r->transform(), false);
    // The collider sits on a child object so that it can have the BodyPart layer without changing
    // the layer of the robot itself.
    body->SetLayer(engine::LayerMask::NameToLayer("BodyPart"));
    body->AddComponent<engine::BoxCollider>()->SetSize(Vector3(1, 2, 1));
    // Kinematic, so gravity and contacts do not push the body away from its robot during the
    // frames that are stepped.
    body->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    return r;
  }
  static void wall(const Vector3& centre, const Vector3& size) {
    GameObject* w = GameObject::Create("Wall");
    w->SetLayer(engine::LayerMask::NameToLayer("Environment"));
    w->transform()->SetPosition(centre);
    w->AddComponent<engine::BoxCollider>()->SetSize(size);
  }

  // The runner holds on to the engine it is built from, so the engine must stay declared above it.
  engine::Engine engine;
  engine::HeadlessRunner runner{engine};
  engine::net::NetworkModule network;
  GameplayVariablesData tuning;
  CharacterTracker* tracker = nullptr;
  engine::Camera* camera = nullptr;
  BenchRobot* player = nullptr;
  std::vector<BenchRobot*> enemies;
  AutoAimController* aim = nullptr;
};

// Times the locked state's Update alone, without stepping the engine, so the robots stay where
// they are and every iteration works on the same layout.
void BM_AutoTargetLockedFrame16(benchmark::State& state) {
  Scene scene;
  if (!scene.aim->IsCurrentState<AutoTargetLockedState>()) {
    state.SkipWithError("the controller did not lock a target");
    return;
  }
  AutoAimState* locked = scene.aim->CurrentState();
  long long allocations = 0;
  for (auto _ : state) {
    // The counter is global and keeps growing, so only the difference across the call is added up.
    // Allocations made while building the scene are left out this way.
    const long long before = g_allocations.load();
    locked->Update();
    allocations += g_allocations.load() - before;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AutoTargetLockedFrame16)->Unit(benchmark::kMicrosecond);

void BM_CentreOfViewPick16(benchmark::State& state) {
  Scene scene;
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = g_allocations.load();
    // DoNotOptimize keeps the compiler from dropping a call whose result is otherwise unused.
    benchmark::DoNotOptimize(scene.aim->GetCharacterClosestToPlayerCenterRotation());
    allocations += g_allocations.load() - before;
  }
  state.counters["allocs_per_call"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CentreOfViewPick16)->Unit(benchmark::kMicrosecond);

// The counterpart of the pick above, but judged through the camera it is given, which is the
// scene's own.
void BM_ScreenCentrePick16(benchmark::State& state) {
  Scene scene;
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = g_allocations.load();
    benchmark::DoNotOptimize(scene.aim->GetCharacterClosestToScreenCenter(scene.camera));
    allocations += g_allocations.load() - before;
  }
  state.counters["allocs_per_call"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ScreenCentrePick16)->Unit(benchmark::kMicrosecond);

// The touch controls over the whole screen: a look pad and the 20 placed
// controls along the bottom edge.
TouchControlsUI* TouchControls() {
  // Needs a living Scene, as it creates objects in the running engine. The returned pointer
  // belongs to the canvas object and must not be used after that Scene is gone.
  engine::RectTransform* root = engine::RectTransform::Create("Canvas");
  root->gameObject()->AddComponent<engine::Canvas>();
  root->gameObject()->AddComponent<engine::GraphicRaycaster>();
  GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  auto* ui = root->gameObject()->AddComponent<TouchControlsUI>();
  engine::RectTransform* look = engine::RectTransform::Create("LookArea", root);
  look->SetSizeDelta({1280, 720});
  look->gameObject()->AddComponent<engine::Image>();
  ui->_lookPad = look->gameObject()->AddComponent<engine::mapping::TouchPad>();
  // Taken by reference, so the loop below fills the slots of the component itself and not those of
  // a copy.
  TouchControlsUI::LayoutControls& c = ui->_layoutControls;
  engine::Ref<engine::RectTransform>* slots[] = {&c.MovementJoystick,      &c.WeaponsBar,
                                                 &c.AttackButton,          &c.JumpButton,
                                                 &c.JetpackButton,         &c.JetpackKickButton,
                                                 &c.SecondaryAttackButton, &c.SpecialAttackButton,
                                                 &c.TransferButton,        &c.EmoteButtonParent,
                                                 &c.AutotargetButton,      &c.SpaceshipFlightJoystick,
                                                 &c.ThrustersButton,       &c.LasersButton,
                                                 &c.MissilesButton,        &c.BarrelRollLeftButton,
                                                 &c.BarrelRollRightButton, &c.SpectatorMovementJoystick,
                                                 &c.SpectatorJumpButton,   &c.SpectatorJetpackButton};
  int i = 0;
  for (engine::Ref<engine::RectTransform>* slot : slots) {
    engine::RectTransform* control = engine::RectTransform::Create("Control", root);
    control->SetSizeDelta({40, 40});
    // Controls 40 wide are set 60 apart, leaving gaps of 20: the first lies at x -600, the last, i
    // = 19, at 540.
    control->SetAnchoredPosition({-600.0f + 60.0f * static_cast<float>(i++), -320.0f});
    *slot = control;
  }
  // Lays the canvas out at once. BM_TapBlockQueriesFiveTouches steps no frame after this, so its
  // queries cannot count on a later layout pass.
  engine::Canvas::ForceUpdateCanvases();
  return ui;
}

void BM_TapBlockQueriesFiveTouches(benchmark::State& state) {
  Scene scene;
  TouchControlsUI* ui = TouchControls();
  // Counted from the bottom-left corner, (100, 40) is (-540, -320) from the centre, the place of
  // the second control. The other four points are far above that row, so hits and misses are both
  // covered.
  const Vector2 touches[] = {{640, 360}, {300, 200}, {900, 500}, {100, 40}, {1200, 650}};
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = g_allocations.load();
    // One iteration is a whole five-touch frame, ten queries in all, and the reported time and
    // allocations are for all ten together.
    for (const Vector2& touch : touches) {
      benchmark::DoNotOptimize(ui->CheckIfTouchIsOverUIButton(touch));
      benchmark::DoNotOptimize(ui->IsNearControl(touch));
    }
    allocations += g_allocations.load() - before;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TapBlockQueriesFiveTouches)->Unit(benchmark::kMicrosecond);

// Five fingers ending a short tap on five enemies in one frame.
void BM_TapTargetingFiveTaps(benchmark::State& state) {
  Scene scene;
  engine::ScriptedInputBackend script;
  // Input is shared by the whole process, so it is reset before the scripted backend goes in, and
  // no touch from an earlier run is carried over.
  engine::Input::Reset();
  engine::Input::SetBackend(&script);
  TouchControlsUI* ui = TouchControls();
  auto* tap = GameObject::Create("Tap")->AddComponent<TapTargeting>();
  // Both references are set before the first step, so the component never runs a frame without
  // them.
  tap->_autoAimController = scene.aim;
  tap->_touchControl = ui;
  scene.runner.Step(1);
  // Five fingers, each on its own enemy (every third one).
  const auto touchFiveEnemies = [&](engine::InputEventType type) {
    for (int finger = 0; finger < 5; ++finger) {
      // Picks enemies 0, 3, 6, 9 and 12, all within the 16. The screen point is worked out again
      // on each call, so the finger lifts where its enemy is at that moment.
      const Vector3 at = scene.camera->WorldToScreenPoint(
          scene.enemies[static_cast<std::size_t>(finger * 3)]->transform()->position());
      engine::InputEvent e;
      e.type = type;
      // The finger number serves as both device and code, which keeps the five touches apart and
      // pairs each release with its own press.
      e.device = e.code = finger;
      e.x = at.x;
      e.y = at.y;
      script.PushNext(e);
    }
  };
  double clock = 1.0;
  long long allocations = 0;
  for (auto _ : state) {
    // The press and its frame are untimed. Only the step that handles the five releases is
    // measured, and the allocation count covers the same step.
    state.PauseTiming();
    touchFiveEnemies(engine::InputEventType::TouchDown);
    clock += 1.0;
    engine::Input::BeginFrame(clock);
    scene.runner.Step(1);
    touchFiveEnemies(engine::InputEventType::TouchUp);
    // A press lasts 0.05 s on the input clock, and a full second passes before the next one: down
    // at 2.0, up at 2.05, down again at 3.05. The events are pushed before BeginFrame each time.
    clock += 0.05;
    engine::Input::BeginFrame(clock);
    state.ResumeTiming();
    const long long before = g_allocations.load();
    scene.runner.Step(1);
    allocations += g_allocations.load() - before;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  // Reads 1 if the controller holds a target after the last iteration and 0 if it holds none.
  state.counters["locked"] = scene.aim->LockedTarget() != nullptr ? 1.0 : 0.0;
  // The backend is a local variable, so Input has to let go of it before the function returns, or
  // it would keep a dangling pointer into the next benchmark.
  engine::Input::SetBackend(nullptr);
  engine::Input::Reset();
}
BENCHMARK(BM_TapTargetingFiveTaps)->Unit(benchmark::kMicrosecond);

// The same scene's frame without touches: what the tap frame costs besides the taps.
void BM_SceneFrameWithoutTaps(benchmark::State& state) {
  // Builds the same controls and tap component as the tap benchmark but scripts no input, so
  // subtracting this time from that one leaves roughly the cost of the taps.
  Scene scene;
  TouchControlsUI* ui = TouchControls();
  auto* tap = GameObject::Create("Tap")->AddComponent<TapTargeting>();
  tap->_autoAimController = scene.aim;
  tap->_touchControl = ui;
  scene.runner.Step(1);
  for (auto _ : state) scene.runner.Step(1);
}
BENCHMARK(BM_SceneFrameWithoutTaps)->Unit(benchmark::kMicrosecond);

}  // namespace

// Defines main for the executable, so no other source linked with this one may do the same.
BENCHMARK_MAIN();
