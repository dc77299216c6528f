// Placed objects, trigger zones and level sections at the size of a big
// level. Targets: a placed object with a dozen editable fields initialised in
// at most 10 us; the animated values of 200 objects with 4 float tracks each
// set in at most 40 us a frame, without touching the heap; registering 500 receivers with 200 zones at most 2 ms; a
// section change that refreshes 2,000 members at most 1 ms, without touching
// the heap; one server's trigger event reaching a client's 200 zones at most
// 20 us; 200 lava blocks' frame at most 50 us, without touching the heap.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "ai/controllers/AIManager.h"
#include "arena/MovingPlatform.h"
#include "arena/cameras/LevelEditorCinematicCamera.h"
#include "core/GlobalEventManager.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/AllocationCounter.h"
#include "flow/GameFlowManager.h"
#include "flow/GameMode.h"
#include "levels/geometry/BoxConstructors.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "levels/triggers/ITriggerActivationReceiver.h"
#include "levels/triggers/LevelEditorBaseTrigger.h"
#include "levels/triggers/LevelSection.h"
#include "levels/triggers/LevelSectionManager.h"
#include "levels/triggers/SectionMember.h"
#include "net/schema/events/TriggerActivatedEvent.h"
#include "tests/online/LoopbackPeers.h"

namespace {

class CountingReceiver : public ITriggerActivationReceiver {
 public:
  void ActivateFromTrigger(const std::string&) override { ++activations; }
  int GetTriggerPriority() override { return 0; }
  int activations = 0;
};

// A moving platform carries fifteen editable fields.
void BM_InitializeAPlacedObjectWithFifteenFields(benchmark::State& state) {
  engine::Engine engine;
  engine::HeadlessRunner runner(engine);
  engine::GameObject* level = engine::GameObject::Create("Level");
  engine::GameObject* object = engine::GameObject::Create("MovingPlatform", level->transform());
  object->AddComponent<MovingPlatform>();
  auto* placed = object->AddComponent<ObjectPlacedInLevel>();
  runner.Step(1);
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = g_allocations.load();
    placed->Initialize(level->transform());
    allocations += g_allocations.load() - before;
  }
  state.counters["allocs_per_call"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  engine.Shutdown();
}
BENCHMARK(BM_InitializeAPlacedObjectWithFifteenFields)->Unit(benchmark::kMicrosecond);

// What an animation frame sets on 200 cinematic cameras: four float fields each.
void BM_AnimationSetsFourFloatsOnTwoHundredObjects(benchmark::State& state) {
  engine::Engine engine;
  engine::HeadlessRunner runner(engine);
  engine::GameObject* level = engine::GameObject::Create("Level");
  std::vector<ObjectPlacedInLevel*> objects;
  for (int i = 0; i < 200; ++i) {
    engine::GameObject* object = engine::GameObject::Create("CinematicCamera", level->transform());
    object->AddComponent<LevelEditorCinematicCamera>();
    auto* placed = object->AddComponent<ObjectPlacedInLevel>();
    placed->Initialize(level->transform());
    objects.push_back(placed);
  }
  runner.Step(1);
  const char* fields[] = {"TakeOverTime", "ReleaseTime", "OffsetZ", "FieldOfView"};
  float value = 1.0f;
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = g_allocations.load();
    for (ObjectPlacedInLevel* placed : objects)
      for (const char* field : fields) placed->SetFloatValueFromAnimation("LevelEditorCinematicCamera", field, value);
    allocations += g_allocations.load() - before;
    value = value < 60.0f ? value + 0.5f : 1.0f;
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  engine.Shutdown();
}
BENCHMARK(BM_AnimationSetsFourFloatsOnTwoHundredObjects)->Unit(benchmark::kMicrosecond);

std::string zoneID(int i) { return "zone-" + std::to_string(i); }

void BM_RegisterFiveHundredReceiversWithTwoHundredZones(benchmark::State& state) {
  engine::Engine engine;
  engine::HeadlessRunner runner(engine);
  std::vector<CountingReceiver> receivers(500);
  std::vector<std::vector<std::string>> lists;
  for (int i = 0; i < 500; ++i) lists.push_back({zoneID(i % 200), zoneID((i * 7 + 3) % 200)});
  std::vector<engine::GameObject*> zones;
  for (auto _ : state) {
    state.PauseTiming();
    for (engine::GameObject* zone : zones) engine::DestroyImmediate(zone);
    zones.clear();
    runner.Step(1);  // the destroyed zones are gone at the frame's end
    for (int i = 0; i < 200; ++i) {
      engine::GameObject* object = engine::GameObject::Create("Zone");
      object->AddComponent<LevelEditorBaseTrigger>()->ZoneID = zoneID(i);
      zones.push_back(object);
    }
    state.ResumeTiming();
    for (std::size_t i = 0; i < receivers.size(); ++i) AIManager::AddReceiverToTriggerZones(&receivers[i], lists[i]);
  }
  engine.Shutdown();
}
BENCHMARK(BM_RegisterFiveHundredReceiversWithTwoHundredZones)->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_SectionChangeRefreshingTwoThousandMembers(benchmark::State& state) {
  engine::Engine engine;
  engine::HeadlessRunner runner(engine);
  engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
  auto* sections = engine::GameObject::Create("Sections")->AddComponent<LevelSectionManager>();
  engine::GameObject* level = engine::GameObject::Create("Level");
  const char* guids[] = {"A", "B", "C", "D"};
  for (const char* guid : guids) {
    auto* section = engine::GameObject::Create("Section", level->transform())->AddComponent<LevelSection>();
    section->SectionGuid = guid;
    section->SectionName = guid;
  }
  for (int i = 0; i < 2000; ++i) {
    auto* member = engine::GameObject::Create("Member", level->transform())->AddComponent<SectionMember>();
    member->Sections = guids[i % 4];
  }
  runner.Step(2);  // members listen from their first frame
  sections->SetAllShowing(true);
  const std::string changed = "A";
  bool on = false;
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = g_allocations.load();
    sections->SetShowing(changed, on);
    allocations += g_allocations.load() - before;
    on = !on;
  }
  state.counters["allocs_per_change"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  engine.Shutdown();
}
BENCHMARK(BM_SectionChangeRefreshingTwoThousandMembers)->Unit(benchmark::kMicrosecond);

// The server fires one of 200 zones (1 beside it, for the tick's own cost);
// the client's copy of the event goes to every zone of the client's scene,
// and the one with its id fires there. The
// time is the client's tick that takes the event in; the server's post and
// the ticks up to its next packet go beside it, untimed.
void BM_TriggerEventReachingZones(benchmark::State& state) {
  engine::Engine engine;
  engine::HeadlessRunner runner(engine);
  const int zones = static_cast<int>(state.range(0));
  std::vector<CountingReceiver> receivers(static_cast<std::size_t>(zones));
  for (int i = 0; i < zones; ++i) {
    auto* zone = engine::GameObject::Create("Zone")->AddComponent<LevelEditorBaseTrigger>();
    zone->ZoneID = zoneID(i);
    zone->AddTriggerReceiverToActivate(&receivers[static_cast<std::size_t>(i)]);
  }
  runner.Step(1);
  onlinetest::LoopbackPeers peers(27411);
  if (!peers.Start(true)) {
    state.SkipWithError("the loopback client did not connect");
    return;
  }
  peers.Settle();
  const int firing = zones * 2 / 3;
  const std::string fired = zoneID(firing);
  CountingReceiver& receiver = receivers[static_cast<std::size_t>(firing)];
  long long allocations = 0;
  long long missed = 0;
  for (auto _ : state) {
    const int before = receiver.activations;
    {
      engine::net::NetSession::Scope scope(peers.server);
      TriggerActivatedEvent::Post(engine::net::GlobalTargets::AllClients, engine::net::Delivery::ReliableOrdered,
                                  fired);
      // A packet goes out once in every send interval.
      for (int tick = 0; tick < peers.server.config().sendInterval; ++tick) peers.server.Tick();
    }
    const long long allocationsBefore = g_allocations.load();
    const auto start = std::chrono::steady_clock::now();
    {
      engine::net::NetSession::Scope scope(peers.client);
      peers.client.Tick();
    }
    const auto end = std::chrono::steady_clock::now();
    allocations += g_allocations.load() - allocationsBefore;
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    missed += receiver.activations == before ? 1 : 0;
  }
  state.counters["allocs_per_event"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  // Ticks in which the event had not arrived yet (it fires on a later one).
  state.counters["ticks_without_event"] = static_cast<double>(missed);
  peers.Stop();
  engine.Shutdown();
}
BENCHMARK(BM_TriggerEventReachingZones)->Arg(1)->Arg(200)->Unit(benchmark::kMicrosecond)->UseManualTime();

// 200 lava blocks of different sizes flowing a frame; in the level editor
// each also checks its scale for a rebuild.
void LavaBlocksFrame(benchmark::State& state, bool editor) {
  engine::Engine engine;
  engine::HeadlessRunner runner(engine);
  auto* flow = engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>();
  if (editor) flow->SetCurrentGameMode(GameMode::LevelEditor);
  std::vector<LavaConstructor*> blocks;
  for (int i = 0; i < 200; ++i) {
    engine::GameObject* object = engine::GameObject::Create("Lava");
    object->transform()->SetLocalScale(
        engine::Vector3(static_cast<float>(1 + i % 5), 1, static_cast<float>(1 + i % 3)));
    blocks.push_back(object->AddComponent<LavaConstructor>());
  }
  runner.Step(2);  // built on their first frame
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = g_allocations.load();
    for (LavaConstructor* block : blocks) engine::LifecycleAccess::Update(*block);
    allocations += g_allocations.load() - before;
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  engine.Shutdown();
}
void BM_TwoHundredLavaBlocksFrame(benchmark::State& state) { LavaBlocksFrame(state, false); }
BENCHMARK(BM_TwoHundredLavaBlocksFrame)->Unit(benchmark::kMicrosecond);
void BM_TwoHundredLavaBlocksEditorFrame(benchmark::State& state) { LavaBlocksFrame(state, true); }
BENCHMARK(BM_TwoHundredLavaBlocksEditorFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
