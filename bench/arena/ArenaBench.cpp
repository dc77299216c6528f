// The arena's hot paths. Targets: 50 platforms and the lift per physics step
// at most 15 us; the lift's occupancy check with 4 players at most 2 us; a
// camera-boom frame with its contact flag set at most 20 us; with 5,000
// garbage pieces an idle manager frame at most 2 us, the out-of-sight pass at
// most 0.5 ms and the setting-driven removal at most 1 ms; a magnet pulse over
// 60 robots at most 5 us, and so a laser zone's scan of them; a lava floor
// touching 200 chunk colliders re-lights them in at most 0.2 ms; a crowd of 2,000 seats in 8 rows swaying on
// per-robot noise at most 0.4 ms (0.05 ms with shared offsets, 0.1 ms for
// 500 seats); none of them allocating in a steady frame. Counters
// report allocations per call.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "arena/ArenaLift.h"
#include "arena/AutomatedLaserManager.h"
#include "arena/FireManager.h"
#include "arena/GarbageManager.h"
#include "arena/Magnet.h"
#include "arena/MovingPlatform.h"
#include "arena/PlayerCameraMover.h"
#include "arena/hazards/AutomatedLaserTrigger.h"
#include "arena/hazards/LavaFloor.h"
#include "arena/lift/AudienceManager.h"
#include "arena/platforms/MoveGroup.h"
#include "arena/platforms/MovingPlatformManager.h"
#include "bench/voxels/bodyparts/SmallSolidPart.h"
#include "core/CacheManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/persistence/DataRepository.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/testing/AllocationCounter.h"
#include "engine/net/NetProcessState.h"
#include "engine/net/NetSession.h"
#include "engine/net/NetworkModule.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "flow/GameFlowManager.h"
#include "net/schema/NetTemplates.h"
#include "net/schema/NetworkInternal_User.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "ui/settings/DefaultSettingsData.h"
#include "ui/settings/SettingsManager.h"
#include "voxels/Chunk.h"
#include "voxels/Frame.h"
#include "voxels/Volume.h"
#include "voxels/bodyparts/GarbageTarget.h"
#include "voxels/bodyparts/MechBodyPart.h"

using engine::GameObject;
using engine::LifecycleAccess;
using engine::Vector3;

namespace {

// A single-player local server with the managers the arena asks for.
struct Scene {
  // The session starts before any robot exists because Robot attaches each character to it. The
  // event and flow managers are made ahead of the tracker and of whatever a benchmark adds.
  Scene() {
    NetworkInternal_User::Install();
    engine.RegisterModule(network);
    network.session().StartSinglePlayer();
    GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    GameObject::Create("Flow")->AddComponent<GameFlowManager>();
    tracker = GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
  }
  // This body runs before the members are destroyed, so the network stops and the engine shuts
  // down while the runner and module still exist.
  ~Scene() {
    engine::net::StopNetworkModule(network);
    engine.Shutdown();
  }
  // Gravity is off so that the steps run before measuring don't drop the robot from its place: no
  // benchmark here puts a floor under one.
  Character* Robot(const Vector3& at, bool player) {
    Character* robot = GameObject::Create("Robot")->AddComponent<Character>();
    robot->IsPlayerTeam = player;
    robot->gameObject()->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    engine::net::AttachObject(network.session(), NetTemplates::Mech_Player, *robot->gameObject());
    robot->transform()->SetPosition(at);
    return robot;
  }
  // Must stay ahead of the runner, which is constructed from it; members are destroyed in reverse
  // order, so the engine also outlives the runner.
  engine::Engine engine;
  engine::HeadlessRunner runner{engine};
  engine::net::NetworkModule network;
  CharacterTracker* tracker = nullptr;
};

// Averages the growth of the global allocation counter over the iterations. Setup before the loop
// isn't counted, but a first-call allocation is: 3 allocations in the first of 1,000 iterations
// report 0.003, while one in each reports 1. An iteration is the whole lambda, not one object, and
// the two counter reads fall inside the timed region.
template <class F>
void Measure(benchmark::State& state, F&& call) {
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = g_allocations.load();
    call();
    allocations += g_allocations.load() - before;
  }
  state.counters["allocs_per_call"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

// Travel times run from 2 to 6 seconds and every other platform eases, so the 50 don't move in
// unison: platform 7 takes 2 + 7 % 5 = 4 seconds, without easing.
void BM_FiftyPlatformsAndTheLiftStep(benchmark::State& state) {
  Scene scene;
  std::vector<engine::Behaviour*> platforms;
  for (int i = 0; i < 50; ++i) {
    auto* platform = GameObject::Create("Platform")->AddComponent<MovingPlatform>();
    platform->transform()->SetPosition(Vector3(static_cast<float>(i) * 5.0f, 0, 0));
    platform->TravelY = 4.0f;
    platform->TimeToTravel = 2.0f + static_cast<float>(i % 5);
    platform->EaseInOut = i % 2 == 0;
    platforms.push_back(platform);
  }
  auto* lift = GameObject::Create("Lift")->AddComponent<ArenaLift>();
  platforms.push_back(lift);
  scene.runner.Step(1);
  // The lift sits in the same list and also passes the cast to MovingPlatform, so the pointer
  // comparison is what keeps it from being triggered as a platform. Its own two calls below send
  // it off instead.
  for (engine::Behaviour* b : platforms)
    if (auto* p = dynamic_cast<MovingPlatform*>(b); p != lift) p->ActivateFromTrigger("zone");
  lift->SetToUpgradeRoom();
  lift->GoToArena();
  Measure(state, [&] {
    // Calling FixedUpdate directly keeps the physics solver and the rest of the engine's step out
    // of the time. One iteration covers 51 behaviours.
    for (engine::Behaviour* platform : platforms) LifecycleAccess::FixedUpdate(*platform);
  });
}
BENCHMARK(BM_FiftyPlatformsAndTheLiftStep)->Unit(benchmark::kMicrosecond);

void BM_LiftOccupancyFourPlayers(benchmark::State& state) {
  Scene scene;
  auto* lift = GameObject::Create("Lift")->AddComponent<ArenaLift>();
  // The players stand at x 0, 0.5, 1 and 1.5, close to the lift at the origin; the eight other
  // robots stand at x 20 to 27 and differ in both team and distance.
  for (int i = 0; i < 4; ++i) scene.Robot(Vector3(static_cast<float>(i) * 0.5f, 0, 0), true);
  for (int i = 0; i < 8; ++i) scene.Robot(Vector3(20.0f + static_cast<float>(i), 0, 0), false);
  scene.runner.Step(1);
  // Both queries run in one iteration, so the reported time is their sum.
  Measure(state, [&] {
    benchmark::DoNotOptimize(lift->IsAnyoneInTheLift());
    benchmark::DoNotOptimize(lift->AreAllPlayersInTheLift());
  });
}
BENCHMARK(BM_LiftOccupancyFourPlayers)->Unit(benchmark::kMicrosecond);

void BM_CameraBoomWithContact(benchmark::State& state) {
  Scene scene;
  GameObject* centre = GameObject::Create("Centre");
  GameObject* home = GameObject::Create("Home");
  home->transform()->SetPosition(Vector3(0, 0, -4));
  auto* boom = GameObject::Create("Camera", home->transform())->AddComponent<PlayerCameraMover>();
  boom->CenteredCameraRoot = centre->transform();
  boom->CameraRoot = home->transform();
  GameObject* wall = GameObject::Create("Wall");
  wall->SetTag("Environment");
  // The boom runs from the centre at z 0 to its home at z -4. The wall is 0.2 thick and fills z
  // -2.1 to -1.9, so it cuts the boom halfway.
  wall->transform()->SetPosition(Vector3(0, 0, -2));
  auto* box = wall->AddComponent<engine::BoxCollider>();
  box->SetSize(Vector3(6, 6, 0.2f));
  // The props form 20 columns and 10 rows, x 0 to 57 and z 5 to 32. They lie on the other side of
  // the centre from the boom, so they enlarge the physics scene without blocking it.
  for (int i = 0; i < 200; ++i) {
    GameObject* prop = GameObject::Create("Prop");
    prop->transform()->SetPosition(
        Vector3(static_cast<float>(i % 20) * 3.0f, 0, static_cast<float>(i / 20) * 3.0f + 5));
    prop->AddComponent<engine::BoxCollider>();
  }
  scene.runner.Step(1);
  Measure(state, [&] {
    // The contact is reported again ahead of each LateUpdate, so every measured frame starts with
    // a fresh one, whatever the frame before did with the flag.
    LifecycleAccess::OnTriggerStay(*boom, *box);
    LifecycleAccess::LateUpdate(*boom);
  });
}
BENCHMARK(BM_CameraBoomWithContact)->Unit(benchmark::kMicrosecond);

// Builds on a finished Scene, since the base constructor runs first. The order is repository,
// settings, garbage manager, pieces: the manager gets a step of its own before the pieces appear,
// and they get one before anything is measured.
struct GarbageScene : Scene {
  explicit GarbageScene(int pieces) {
    DataRepository::ForceContainerMode(false);
    GameObject::Create("Repository")->AddComponent<DataRepository>()->Initialize();
    settings = GameObject::Create("Settings")->AddComponent<SettingsManager>();
    settings->SetDefaultSettings(std::make_shared<DefaultSettingsData>());
    settings->SetMobileGraphicsPresets({});
    settings->Initialize();
    settings->SetGarbageSettings(GarbageSettings::RemoveSomeGarbage);
    garbage = GameObject::Create("Garbage")->AddComponent<GarbageManager>();
    // The cap equals the number of pieces, so the excess is 5,000 - 5,000 = 0 and the scene keeps
    // its size between iterations. With a lower cap, early iterations would remove pieces and
    // later ones would time a smaller heap.
    garbage->RemoveSomeGarbageMaxGarbage = pieces;
    runner.Step(1);
    for (int i = 0; i < pieces; ++i) {
      GameObject* object = GameObject::Create("Piece");
      object->transform()->SetPosition(Vector3(static_cast<float>(i % 100), 0, static_cast<float>(i / 100)));
      object->AddComponent<GarbageTarget>()->MarkReadyToCollect();
    }
    runner.Step(1);
  }
  SettingsManager* settings = nullptr;
  GarbageManager* garbage = nullptr;
};

void BM_GarbageIdleFrame5000(benchmark::State& state) {
  GarbageScene scene(5000);
  // A further step keeps work left over from the pieces' arrival out of the idle figure.
  scene.runner.Step(1);
  Measure(state, [&] { LifecycleAccess::Update(*scene.garbage); });
}
BENCHMARK(BM_GarbageIdleFrame5000)->Unit(benchmark::kMicrosecond);

void BM_GarbageOutOfSightPass5000(benchmark::State& state) {
  GarbageScene scene(5000);
  // The scene is built once and the pass repeats over it, so the time stands for 5,000 pieces only
  // as long as the pass leaves them in place.
  Measure(state, [&] { scene.garbage->destroyGarbageOutOfSight(); });
}
BENCHMARK(BM_GarbageOutOfSightPass5000)->Unit(benchmark::kMicrosecond);

void BM_GarbageSettingRemoval5000(benchmark::State& state) {
  GarbageScene scene(5000);  // keeps all 5,000: the pass gathers and sorts them
  Measure(state, [&] { scene.garbage->tryAutoRemoveOldGarbage(); });
}
BENCHMARK(BM_GarbageSettingRemoval5000)->Unit(benchmark::kMicrosecond);

void BM_MagnetPulseSixtyRobots(benchmark::State& state) {
  Scene scene;
  // Scene's constructor has already started a session, so the step is added first and the session
  // then restarted with it, before the magnet is instantiated.
  NetworkInternal_User::AddSetupStep(&Magnet::RegisterWith);
  scene.network.session().Shutdown();
  scene.network.session().StartSinglePlayer();
  // The robots come after the restart because they attach to the running session. Their 10 by 6
  // grid is about 10.3 units corner to corner, well inside the range of 100 set below.
  for (int i = 0; i < 60; ++i) scene.Robot(Vector3(static_cast<float>(i % 10), 0, static_cast<float>(i / 10)), false);
  engine::net::NetEntity* entity = scene.network.session().Instantiate(NetTemplates::Magnet);
  auto* magnet = entity->gameObject()->GetComponent<Magnet>();
  auto* s = dynamic_cast<MagnetState*>(entity->state());
  s->SetIsActive(true);
  s->SetRange(100.0f);
  s->SetAcceleration(2.0f);
  magnet->Initialize(0.001f, -1.0f, -1.0f);  // a negative wait pulses on every step
  scene.runner.Step(1);
  Measure(state, [&] { LifecycleAccess::FixedUpdate(*magnet); });
}
BENCHMARK(BM_MagnetPulseSixtyRobots)->Unit(benchmark::kMicrosecond);

// A crowd of `seats` spectators in 8 rows, moved by a per-robot noise sway
// (or one shared offset per row).
void CrowdFrame(benchmark::State& state, int seats, bool shared) {
  Scene scene;
  auto* crowd = GameObject::Create("Crowd")->AddComponent<AudienceManager>();
  crowd->SpaceBetweenRobots = 1.0f;
  crowd->AudienceVariantsToSpawn = 8;
  auto* root = GameObject::Create("Stands")->AddComponent<AudienceRoot2019>();
  crowd->AudienceRoot = root;
  auto* line = GameObject::Create("Line")->AddComponent<AudiencePlacementLine>();
  line->StartPos = GameObject::Create("From")->transform();
  line->EndPos = GameObject::Create("To")->transform();
  // With 2,000 seats the line is about 1,999.03 units long, just over seats - 1. At a spacing of 1
  // that gives 1,999 gaps, or 2,000 places counting both ends.
  line->EndPos->SetPosition(Vector3(static_cast<float>(seats - 1), 0, 10));
  root->NormalPlacementLines.emplace_back(line);
  for (int i = 0; i < 8; ++i) {
    GameObject* model = GameObject::Create("Spectator");
    // Each of the eight models gets a mesh and a material of its own, so no two of them can count
    // as the same spectator.
    model->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::make_shared<engine::Mesh>());
    model->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>());
    crowd->AudienceTemplates.emplace_back(model->transform());
  }
  AudienceReactionConfiguration idle;
  idle.ReactionType = AudienceReactionType::Idle;
  AudienceMatrixTransformerList sway;
  sway.MatrixTransformerTemplates = {
      engine::Template("Sway", [shared](GameObject& made, const engine::TemplateValues&) {
        made.AddComponent<PerlinNoiseAudienceMatrixTransformer>()->IsOffsetSameForEveryRobot = shared;
      })};
  idle.Variants = {sway};
  crowd->Reactions = {idle};
  crowd->InitializeAudienceDataForLevel(nullptr);
  scene.runner.Step(2);
  Measure(state, [&] {
    for (AudienceBotMatrixList& row : crowd->GetMatrixListsForUpdate())
      benchmark::DoNotOptimize(row.GetCurrentMatricies().data());
  });
}
// The targets come to 0.4 ms / 2,000 = 0.2 microseconds a seat here, the same as 0.1 ms / 500 for
// the small crowd; shared offsets must manage 0.025.
void BM_Crowd2000PerRobotNoise(benchmark::State& state) { CrowdFrame(state, 2000, false); }
BENCHMARK(BM_Crowd2000PerRobotNoise)->Unit(benchmark::kMicrosecond);
void BM_Crowd2000SharedOffsets(benchmark::State& state) { CrowdFrame(state, 2000, true); }
BENCHMARK(BM_Crowd2000SharedOffsets)->Unit(benchmark::kMicrosecond);
void BM_Crowd500PerRobotNoise(benchmark::State& state) { CrowdFrame(state, 500, false); }
BENCHMARK(BM_Crowd500PerRobotNoise)->Unit(benchmark::kMicrosecond);

// ---- lasers and lava

void BM_LaserZoneScanSixtyRobots(benchmark::State& state) {
  Scene scene;
  GameObject::Create("Lasers")->AddComponent<AutomatedLaserManager>();
  for (int i = 0; i < 60; ++i)
    scene.Robot(Vector3(static_cast<float>(i % 10), 8.0f, static_cast<float>(i / 10)), false);
  GameObject* object = GameObject::Create("LaserZone");
  // Centred on the origin, the 10-unit box has its top at y 5, so robots at y 8 stand 3 units
  // above it.
  object->AddComponent<engine::BoxCollider>()->SetSize(Vector3(10, 10, 10));
  auto* zone = object->AddComponent<AutomatedLaserTrigger>();
  zone->AutoKillOnLowerElevation = true;  // every robot stands above its top: scanned, none offered
  scene.runner.Step(1);
  Measure(state, [&] { zone->CheckForAutoKills(); });
}
BENCHMARK(BM_LaserZoneScanSixtyRobots)->Unit(benchmark::kMicrosecond);

void BM_LavaRelightTwoHundredChunks(benchmark::State& state) {
  Scene scene;
  GameObject::Create("Caches")->AddComponent<CacheManager>();
  FireSpreadDefinition lava;
  lava.FireType = FireType::Lava;
  lava.StartSpreadProbability = 0.0f;  // every pass tries, nothing catches: the pass itself is measured
  GameObject::Create("Fires")->AddComponent<FireManager>()->FireSpreadDefinitions = {lava};
  auto* floor = GameObject::Create("LavaFloor")->AddComponent<LavaFloor>();
  for (int i = 0; i < 200; ++i) {
    MechBodyPart* part =
        MakeSmallSolidPart(nullptr, Vector3(static_cast<float>(i % 20), 0, static_cast<float>(i / 20)));
    const auto chunks = part->gameObject()->GetComponentsInChildren<Cubrix::Chunk>(true);
    // A part without a chunk is skipped, so fewer than 200 may enter the floor. The parts counter
    // below shows how many the time really covers.
    if (chunks.empty()) continue;
    engine::Collider* collider = chunks.front()->gameObject()->AddComponent<engine::BoxCollider>();
    // Entering by a direct call needs no physics overlap, so the parts' positions don't decide
    // whether they are registered.
    LifecycleAccess::OnTriggerEnter(*floor, *collider);
  }
  scene.runner.Step(1);
  Measure(state, [&] { floor->RelightPartsInside(); });
  state.counters["parts"] = static_cast<double>(floor->GetNumPartsInside());
}
BENCHMARK(BM_LavaRelightTwoHundredChunks)->Unit(benchmark::kMicrosecond);

// A level spawn's move groups: 500 placed objects, 50 of them members of 50
// platforms' groups, joined under their groups (target at most 2 ms).
void BM_LevelSpawnJoinsMoveGroups(benchmark::State& state) {
  Scene scene;
  GameObject::Create("Platforms")->AddComponent<MovingPlatformManager>();
  GlobalEventManager* events = GlobalEventManager::Instance();
  std::vector<GameObject*> level;
  for (auto _ : state) {
    // Dispatching moves the members under their groups, so a second dispatch would find them
    // already joined. The level is therefore rebuilt for each iteration with the clock stopped,
    // and only the dispatch is timed.
    state.PauseTiming();
    for (GameObject* object : level) engine::DestroyImmediate(object);
    level.clear();
    std::vector<std::string> groups;
    for (int i = 0; i < 50; ++i) {
      GameObject* platform = GameObject::Create("MovingPlatform");
      platform->AddComponent<engine::BoxCollider>()->SetSize(Vector3(4, 0.5f, 4));
      auto* moving = platform->AddComponent<MovingPlatform>();
      auto* group = GameObject::Create("MoveGroup", platform->transform())->AddComponent<MoveGroup>();
      group->MovingPlatform = moving;
      group->GroupID = "group-" + std::to_string(i);
      groups.push_back(group->GroupID);
      level.push_back(platform);
    }
    for (int i = 0; i < 500; ++i) {
      GameObject* object = GameObject::Create("Crate");
      object->AddComponent<engine::BoxCollider>();
      object->transform()->SetPosition(Vector3(static_cast<float>(i % 25), 1, static_cast<float>(i / 25)));
      auto* member = object->AddComponent<MoveGroupMember>();
      // Crate 120 joins groups[12], which is "group-12"; the last member is crate 490, in group
      // 49. The other 450 crates carry the component but keep its default group.
      if (i % 10 == 0) member->MoveGroup = groups[static_cast<std::size_t>(i / 10)];
      level.push_back(object);
    }
    scene.runner.Step(1);  // the groups and members start
    state.ResumeTiming();
    events->Dispatch(GlobalEvents::LevelSpawned);
  }
  // Counts over the last iteration's level, which is still alive here. Platforms have no parent
  // and add nothing, so 50 means that each member joined a group.
  int joined = 0;
  for (const GameObject* object : level) {
    const engine::Transform* parent = object->transform()->parent();
    joined += parent != nullptr && parent->GetComponent<MoveGroup>() != nullptr ? 1 : 0;
  }
  state.counters["joined"] = joined;
}
// The count is fixed because the library would otherwise repeat until enough timed time has
// passed, and each repeat also pays for an untimed rebuild of 550 root objects.
BENCHMARK(BM_LevelSpawnJoinsMoveGroups)->Unit(benchmark::kMicrosecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
