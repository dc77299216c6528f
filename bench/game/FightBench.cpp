// A fight in the arena, headless, on one core. Target: a frame with the
// player and 15 AI sword robots fighting (AI, commands, movement, physics,
// hits, voxel cuts and re-meshing, animation, interface layout, audio) at
// most 3 ms; a steady fight frame allocates nothing beyond the severed
// copies and the pooled objects' first use (the counters give allocations
// per frame). A second benchmark times each module inside the same frames
// and reports its share.
//
// The fight: endless level 1 from the title screen; the player stands among
// 15 sword robots, seven on its side and eight against it, every AI on, the
// player swinging its sword once a second. The measured frames start after a
// second of fighting and run for five seconds of game time.

#include <benchmark/benchmark.h>
#include <cxxabi.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EngineModule.h"
#include "engine/core/TickObserver.h"
#include "engine/core/testing/AllocationCounter.h"
#include "robots/Character.h"
#include "tests/integration/HeadlessGame.h"

namespace {

using vornak::integration::HeadlessGame;
using Clock = std::chrono::steady_clock;

constexpr int kRobots = 15;
constexpr int kMeasuredFrames = 300;

// The fight, set up outside the timing.
class ArenaFight {
 public:
  ArenaFight() { _ready = _game.StartArenaFight(kRobots, _error); }

  bool ready() const { return _ready; }
  const std::string& error() const { return _error; }
  HeadlessGame& game() { return _game; }
  int RobotsAlive() const { return _game.FightersAlive(); }
  bool PlayerAlive() const {
    const Character* player = HeadlessGame::Player();
    return player != nullptr && player->IsAlive();
  }

 private:
  HeadlessGame _game;
  bool _ready = false;
  std::string _error;
};

void ReportFight(benchmark::State& state, const ArenaFight& fight) {
  state.counters["robots_alive"] = fight.RobotsAlive();
  state.counters["player_alive"] = fight.PlayerAlive() ? 1 : 0;
}

void BM_ArenaFightFrame(benchmark::State& state) {
  ArenaFight fight;
  if (!fight.ready()) {
    state.SkipWithError(fight.error().c_str());
    return;
  }
  long long allocations = 0, lateAllocations = 0, framesWithAllocations = 0;
  int frame = 0;
  for (auto _ : state) {
    const long long before = g_allocations.load(std::memory_order_relaxed);
    fight.game().Frame();
    const long long made = g_allocations.load(std::memory_order_relaxed) - before;
    allocations += made;
    framesWithAllocations += made > 0 ? 1 : 0;
    if (++frame > kMeasuredFrames / 2) lateAllocations += made;
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
  state.counters["allocs_per_frame_2nd_half"] = static_cast<double>(lateAllocations) / (frames / 2);
  state.counters["frames_allocating"] = static_cast<double>(framesWithAllocations) / frames;
  ReportFight(state, fight);
}
BENCHMARK(BM_ArenaFightFrame)->Unit(benchmark::kMillisecond)->Iterations(kMeasuredFrames);

// ---- the modules' shares

// Where a behaviour's time goes, by its class name.
const char* ModuleOfClass(const std::string& name) {
  struct Rule {
    const char* part;
    const char* module;
  };
  static constexpr std::array kRules{
      Rule{"BehaviourUpdateManager", "managed updates (voxel frames, chunks)"},
      Rule{"Collider", "physics (bodies, colliders)"},
      Rule{"Rigidbody", "physics (bodies, colliders)"},
      Rule{"Renderer", "render (null)"},
      Rule{"EventSystem", "ui"},
      Rule{"Cubrix::", "voxels"},
      Rule{"AI", "ai"},
      Rule{"Swordsman", "ai"},
      Rule{"Pathfinding", "ai"},
      Rule{"Animator", "animation"},
      Rule{"Animation", "animation"},
      Rule{"Weapon", "hits"},
      Rule{"Sword", "hits"},
      Rule{"Melee", "hits"},
      Rule{"Hit", "hits"},
      Rule{"Damage", "hits"},
      Rule{"Kick", "hits"},
      Rule{"Blade", "hits"},
      Rule{"BodyPart", "voxels"},
      Rule{"Chunk", "voxels"},
      Rule{"Voxel", "voxels"},
      Rule{"Managed", "voxels"},
      Rule{"Mover", "robots"},
      Rule{"Character", "robots"},
      Rule{"Humanoid", "robots"},
      Rule{"Robot", "robots"},
      Rule{"Input", "robots"},
      Rule{"Jetpack", "robots"},
      Rule{"Energy", "robots"},
      Rule{"Upgrade", "robots"},
      Rule{"Audio", "audio"},
      Rule{"Sound", "audio"},
      Rule{"Music", "audio"},
      Rule{"UI", "ui"},
      Rule{"Canvas", "ui"},
      Rule{"Text", "ui"},
      Rule{"Button", "ui"},
      Rule{"Layout", "ui"},
      Rule{"Selectable", "ui"},
      Rule{"Follow", "ui"},
      Rule{"Camera", "camera"},
  };
  for (const Rule& rule : kRules)
    if (name.find(rule.part) != std::string::npos) return rule.module;
  return "other behaviours";
}

std::string Demangled(const std::type_info& type) {
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string result = status == 0 && name != nullptr ? name : type.name();
  std::free(name);
  return result;
}

// Times each behaviour call by its class, and the engine modules' hooks by
// edges registered around them; counts the heap allocations of each the
// same way.
class FrameProfile : public engine::TickObserver {
 public:
  // The hooks and the edges inside them: each span is the time between two
  // neighbouring edges of one hook, named by the modules that run in it.
  enum Hook { FrameBegin, FixedStepBegin, PhysicsStep, AfterUpdate, Render, FrameEnd, HookCount };

  // Time and allocations of one part of the frame.
  struct Share {
    double seconds = 0;
    long long allocations = 0;
  };

  explicit FrameProfile(engine::Engine& engine) : _engine(engine) {
    // Orders of the modules inside: input -100; network and physics 0,
    // animation 500; interface 90, null renderer 1000; audio 900.
    addEdge(FrameBegin, {{-1000, "input"}});
    addEdge(FixedStepBegin, {{1000, "network tick"}});
    addEdge(PhysicsStep, {{250, "physics step and contacts (hits, voxel cuts)"}, {1000, "animation"}});
    addEdge(AfterUpdate, {{1000, "animation"}});
    addEdge(Render, {{95, "interface layout"}, {2000, "null renderer"}});
    addEdge(FrameEnd, {{950, "audio"}, {2000, "null renderer"}});
    for (Edge& edge : _edges) _engine.RegisterModule(edge, edge.order);
    engine::SetTickObserver(this);
  }
  ~FrameProfile() override {
    engine::SetTickObserver(nullptr);
    for (Edge& edge : _edges) _engine.UnregisterModule(edge);
  }
  FrameProfile(const FrameProfile&) = delete;
  FrameProfile& operator=(const FrameProfile&) = delete;

  void BeforeTick(const engine::Behaviour& behaviour) override {
    const std::type_index type(typeid(behaviour));
    auto found = _classes.find(type);
    if (found == _classes.end()) found = _classes.emplace(type, ClassShare{Demangled(typeid(behaviour)), {}}).first;
    _current = &found->second;
    _tickAllocations = Allocations();
    _tickStart = Clock::now();
  }
  void AfterTick() override {
    if (_current != nullptr) {
      _current->share.seconds += seconds(Clock::now() - _tickStart);
      _current->share.allocations += Allocations() - _tickAllocations;
    }
    _current = nullptr;
  }

  void AddFrame(double s, long long allocations) {
    _frame.seconds += s;
    _frame.allocations += allocations;
  }

  // Each module's time and allocations, and the rest of the frame.
  std::map<std::string, Share> Shares() const {
    std::map<std::string, Share> result;
    Share measured;
    const auto add = [&](const std::string& name, const Share& share) {
      result[name].seconds += share.seconds;
      result[name].allocations += share.allocations;
      measured.seconds += share.seconds;
      measured.allocations += share.allocations;
    };
    for (const Span& span : _spans) add(span.name, span.share);
    for (const auto& [type, time] : _classes) add(ModuleOfClass(time.name), time.share);
    result["rest (routines, starts, destroys)"] = {_frame.seconds - measured.seconds,
                                                   _frame.allocations - measured.allocations};
    return result;
  }
  // The classes that took the most time, for the report.
  void PrintTopClasses(double frames, int count) const {
    std::vector<const ClassShare*> sorted;
    for (const auto& [type, time] : _classes) sorted.push_back(&time);
    std::sort(sorted.begin(), sorted.end(),
              [](const ClassShare* a, const ClassShare* b) { return a->share.seconds > b->share.seconds; });
    for (int i = 0; i < count && i < static_cast<int>(sorted.size()); ++i)
      std::fprintf(stderr, "  %8.1f us/frame %6.2f allocations/frame  %-18s %s\n",
                   sorted[i]->share.seconds * 1e6 / frames, static_cast<double>(sorted[i]->share.allocations) / frames,
                   ModuleOfClass(sorted[i]->name), sorted[i]->name.c_str());
  }

 private:
  struct ClassShare {
    std::string name;
    Share share;
  };
  struct Span {
    std::string name;
    Share share;
  };
  // One edge: at the start of a span in its hook; the first edge of each
  // hook (at the lowest order) only opens the first span.
  class Edge final : public engine::EngineModule {
   public:
    Edge(FrameProfile& owner, Hook hook, int order, int spanBefore)
        : order(order), _owner(owner), _hook(hook), _spanBefore(spanBefore) {}
    void OnFrameBegin() override { mark(FrameBegin); }
    void OnFixedStepBegin() override { mark(FixedStepBegin); }
    void OnPhysicsStep(float) override { mark(PhysicsStep); }
    void OnAfterUpdate() override { mark(AfterUpdate); }
    void OnRender() override { mark(Render); }
    void OnFrameEnd() override { mark(FrameEnd); }
    const int order;

   private:
    void mark(Hook hook) {
      if (hook != _hook) return;
      const Clock::time_point now = Clock::now();
      const long long allocations = Allocations();
      if (_spanBefore >= 0) {
        Share& share = _owner._spans[static_cast<std::size_t>(_spanBefore)].share;
        share.seconds += seconds(now - _owner._hookMark[hook]);
        share.allocations += allocations - _owner._hookAllocations[hook];
      }
      _owner._hookMark[hook] = now;
      _owner._hookAllocations[hook] = allocations;
    }
    FrameProfile& _owner;
    Hook _hook;
    int _spanBefore;
  };
  struct SpanEnd {
    int order;
    const char* span;
  };

  void addEdge(Hook hook, std::vector<SpanEnd> ends) {
    _edges.emplace_back(*this, hook, -1000000, -1);
    for (const SpanEnd& end : ends) {
      auto found = std::find_if(_spans.begin(), _spans.end(), [&](const Span& s) { return s.name == end.span; });
      if (found == _spans.end()) found = _spans.insert(_spans.end(), Span{end.span, {}});
      _edges.emplace_back(*this, hook, end.order, static_cast<int>(found - _spans.begin()));
    }
  }
  static double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }
  static long long Allocations() { return g_allocations.load(std::memory_order_relaxed); }

  engine::Engine& _engine;
  std::vector<Edge> _edges;
  std::vector<Span> _spans;
  std::array<Clock::time_point, HookCount> _hookMark{};
  std::array<long long, HookCount> _hookAllocations{};
  std::unordered_map<std::type_index, ClassShare> _classes;
  ClassShare* _current = nullptr;
  long long _tickAllocations = 0;
  Clock::time_point _tickStart;
  Share _frame;
};

void BM_ArenaFightFrameShares(benchmark::State& state) {
  ArenaFight fight;
  if (!fight.ready()) {
    state.SkipWithError(fight.error().c_str());
    return;
  }
  FrameProfile profile(fight.game().engine());
  for (auto _ : state) {
    const long long allocations = g_allocations.load(std::memory_order_relaxed);
    const Clock::time_point start = Clock::now();
    fight.game().Frame();
    profile.AddFrame(std::chrono::duration<double>(Clock::now() - start).count(),
                     g_allocations.load(std::memory_order_relaxed) - allocations);
  }
  const double frames = static_cast<double>(state.iterations());
  const std::map<std::string, FrameProfile::Share> shares = profile.Shares();
  double total = 0;
  for (const auto& [name, share] : shares) total += share.seconds;
  for (const auto& [name, share] : shares) {
    state.counters[name + " us"] = share.seconds * 1e6 / frames;
    state.counters[name + " %"] = total > 0 ? 100.0 * share.seconds / total : 0.0;
    state.counters[name + " allocs"] = static_cast<double>(share.allocations) / frames;
  }
  std::fprintf(stderr, "the behaviour classes that took the most time:\n");
  profile.PrintTopClasses(frames, 15);
  ReportFight(state, fight);
}
BENCHMARK(BM_ArenaFightFrameShares)->Unit(benchmark::kMillisecond)->Iterations(kMeasuredFrames);

}  // namespace
