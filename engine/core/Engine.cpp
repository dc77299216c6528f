/*
 * Drives the world frame by frame: RunFrame advances the clock, runs waiting starts, fixed steps,
 * updates and late updates, then carries out queued destroys and scene loads. Behaviours enter the
 * per-step lists through AddTicking and leave through RemoveTicking, which only blanks their
 * entries, so a loop in progress keeps its indices. Activation changes, destroys and copies walk
 * whole object trees, checking state again after callbacks that may have changed it. A destroyed
 * object first gives up its slot, which makes references to it read as dead; its memory stays
 * until FlushGraveyard runs.
 */
#include "engine/core/Engine.h"

#include <chrono>

#include "engine/core/ProfilerRecorder.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/Log.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerChangeCounter.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TickObserver.h"
#include "engine/core/Transform.h"

namespace engine {

namespace detail {
SceneBuilder* FindSceneBuilder(std::string_view name);
}

namespace {
Engine*& CurrentEngine() {
  static Engine* current = nullptr;
  return current;
}
// Made on first use and never destroyed: tearing the world down during static
// destruction would run game callbacks after the log has gone.
Engine*& DefaultEngine() {
  static Engine* engine = nullptr;
  return engine;
}
// Slack for rounding: an accumulator that ends a hair below fixedDelta still counts as a full step
// instead of slipping to the next frame. Due times of delayed destroys get the same slack.
constexpr double kFixedStepTolerance = 1e-9;
// The steps' lists, in the order of the update-call bits.
constexpr int kFixedStep = 0;
constexpr int kUpdateStep = 1;
constexpr int kLateUpdateStep = 2;
// AddTicking tests bit 1 << step, so an index that drifted from its bit would put behaviours into
// the wrong list.
static_assert(detail::kFixedUpdateCall == 1 << kFixedStep && detail::kUpdateCall == 1 << kUpdateStep &&
              detail::kLateUpdateCall == 1 << kLateUpdateStep && detail::kUpdateStepCount == 3);
TickObserver* g_tickObserver = nullptr;
}  // namespace

void SetTickObserver(TickObserver* observer) { g_tickObserver = observer; }

Engine::Engine() : _routines(std::make_unique<detail::RoutineScheduler>()) {
  _previous = CurrentEngine();
  CurrentEngine() = this;
  // The clock is reset before SetTimeSource, which reads the real time to place its origin.
  Time::Reset();
  Debug::SetMainThread();
  SetTimeSource(nullptr);
  _activeScene = &NewScene("Untitled");
}

Engine::~Engine() {
  Shutdown();
  // Objects made after the shutdown go too.
  DestroyAllObjects();
  _routines->StopAll();
  FlushGraveyard();
  _routines.reset();
  if (CurrentEngine() == this) CurrentEngine() = _previous;
}

Engine& Engine::Current() {
  // The constructor makes the new engine current itself, so the return below finds it.
  if (CurrentEngine() == nullptr) DefaultEngine() = new Engine();
  return *CurrentEngine();
}

bool Engine::HasCurrent() { return CurrentEngine() != nullptr; }

void Engine::RegisterModule(EngineModule& module, int order) {
  // Registering a module again moves it to the new order instead of listing it twice.
  UnregisterModule(module);
  // Modules of equal order keep the sequence they were registered in: with orders 0, 10, 10, 20 a
  // new 10 goes in at index 3.
  auto it = std::upper_bound(_modules.begin(), _modules.end(), order,
                             [](int value, const ModuleEntry& entry) { return value < entry.order; });
  _modules.insert(it, ModuleEntry{&module, order});
}

void Engine::UnregisterModule(EngineModule& module) {
  std::erase_if(_modules, [&](const ModuleEntry& entry) { return entry.module == &module; });
}

void Engine::SetTimeSource(TimeSource* source) {
  if (source == nullptr) {
    if (!_steadySource) _steadySource = std::make_unique<SteadyTimeSource>();
    source = _steadySource.get();
  }
  // Real time continues across a switch of source. If it stands at 12 and the new source reads
  // 100, _startNow becomes 88, and 100 - 88 gives 12 again. Taking _lastNow from the new source
  // keeps the jump between the two out of the next frame's delta.
  const double realtime = Time::_realtime;
  _timeSource = source;
  _lastNow = source->Now();
  _startNow = _lastNow - realtime;
}

void Engine::SetRealtimeSource(TimeSource* source) {
  _realtimeSource = source;
  // Either way real time goes on from where it stands.
  if (source != nullptr)
    _realtimeStart = source->Now() - Time::_realtime;
  else
    _startNow = _lastNow - Time::_realtime;
}

template <class F>
void Engine::EachModule(F&& call) {
  // Walked by index with the size read each round, and the pointer copied out, because a callback
  // may register a module and so move the vector's storage.
  for (std::size_t i = 0; i < _modules.size(); ++i) {
    EngineModule* module = _modules[i].module;
    LifecycleAccess::Guarded([&] { call(*module); });
  }
}

template <class F>
void Engine::Tick(int step, F&& call) {
  // Behaviours that begin receiving updates during the step wait for the next.
  std::vector<Behaviour*>& ticking = _ticking[step];
  const std::size_t count = ticking.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* behaviour = ticking[i];
    // RemoveTicking blanks entries in place, so a behaviour disabled or destroyed earlier in this
    // step is passed over.
    if (behaviour == nullptr) continue;
    // Read once per behaviour, so BeforeTick and AfterTick reach the same observer even if the
    // callback installs another. AfterTick sits behind the handlers and so also follows a callback
    // that threw.
    TickObserver* const observer = g_tickObserver;
    if (observer != nullptr) observer->BeforeTick(*behaviour);
    // Logged directly and not through Guarded, so a LifecycleFailureCapture does not keep
    // exceptions from the per-step callbacks.
    try {
      call(*behaviour);
    } catch (const std::exception& e) {
      Debug::LogException(e);
    } catch (...) {
      Debug::LogException(std::string_view("unknown exception"));
    }
    if (observer != nullptr) observer->AfterTick();
  }
}

void Engine::RunFrame() {
  if (_shutDown || _inFrame) return;
  const double now = _timeSource->Now();
  // A source that steps backwards yields a frame of length zero, not a negative one.
  const double elapsed = std::max(0.0, now - _lastNow);
  _lastNow = now;
  // With a capture framerate of 25 each frame lasts 0.04, however long it really took. Otherwise
  // the measured time counts, cut to the maximum so that a long stall does not become one huge
  // step.
  const double unscaled =
      Time::_captureFramerate > 0 ? 1.0 / Time::_captureFramerate : std::min(elapsed, Time::_maximumDeltaTime);
  // The max keeps real time from running backwards when a separate source does.
  Time::_realtime =
      _realtimeSource != nullptr ? std::max(Time::_realtime, _realtimeSource->Now() - _realtimeStart) : now - _startNow;
  Time::_unscaledDeltaTime = unscaled;
  Time::_unscaledTime += unscaled;
  Time::_deltaTime = unscaled * Time::_timeScale;
  Time::_time += Time::_deltaTime;
  ++Time::_frameCount;
  _inFrame = true;
  const auto frameStart = std::chrono::steady_clock::now();

  EachModule([](EngineModule& m) { m.OnFrameBegin(); });
  RunStarts();

  const double fixedDelta = Time::_fixedDeltaTime;
  _fixedAccumulator += Time::_deltaTime;
  int steps = 0;
  // With fixedDelta 0.02 and 0.05 accumulated, two steps run and 0.01 is carried into the next
  // frame. _maxFixedSteps bounds the work of a single frame.
  while (_fixedAccumulator + kFixedStepTolerance >= fixedDelta && steps < _maxFixedSteps) {
    // A step granted by the tolerance would leave a tiny negative remainder; it is raised to zero.
    _fixedAccumulator = std::max(0.0, _fixedAccumulator - fixedDelta);
    ++steps;
    Time::_fixedTime += fixedDelta;
    Time::_inFixedStep = true;
    EachModule([](EngineModule& m) { m.OnFixedStepBegin(); });
    Tick(kFixedStep, [](Behaviour& b) { b.FixedUpdate(); });
    EachModule([&](EngineModule& m) { m.OnPhysicsStep(static_cast<float>(fixedDelta)); });
    // Routines waiting for the fixed step resume after the modules' physics step, so they see its
    // results, and while _inFixedStep is still set.
    _routines->ResumeAfterFixedStep();
    Time::_inFixedStep = false;
  }
  // A frame too slow to catch up drops the backlog instead of spiralling.
  if (_fixedAccumulator >= fixedDelta) _fixedAccumulator = std::fmod(_fixedAccumulator, fixedDelta);

  Tick(kUpdateStep, [](Behaviour& b) { b.Update(); });
  _routines->ResumeAfterUpdate();
  EachModule([](EngineModule& m) { m.OnAfterUpdate(); });
  Tick(kLateUpdateStep, [](Behaviour& b) { b.LateUpdate(); });
  EachModule([](EngineModule& m) { m.OnRender(); });
  _routines->ResumeAtEndOfFrame();
  // Queued destroys wait until here, so an object whose destroy was requested during an update
  // still exists for the late updates, rendering and end-of-frame routines of that frame.
  ProcessDestroys();
  ProcessLoads();
  EachModule([](EngineModule& m) { m.OnFrameEnd(); });
  Debug::FlushPendingHooks();
  ProfilerRecorder::Publish(
      ProfilerRecorder::MainThread,
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - frameStart).count());

  // Cleared before the tidying below: no step loop is running any more, so list entries may move
  // and dead objects may be deleted.
  _inFrame = false;
  CompactTicking();
  _routines->Compact();
  FlushGraveyard();
}

std::size_t Engine::tickingCount() const { return _tickingCount; }

// Lifecycle ---------------------------------------------------------------------

void Engine::CollectBehaviours(const GameObject& object, std::vector<Ref<Behaviour>>& out) {
  for (std::size_t i = 0; i < object.componentCount(); ++i) {
    if (auto* behaviour = dynamic_cast<Behaviour*>(object.componentAt(i))) out.emplace_back(behaviour);
  }
}

void Engine::AddTicking(Behaviour& behaviour) {
  if (behaviour._ticking) return;
  // Within a frame a Tick loop may be walking these lists, and compacting would shift entries
  // under it. Outside one, closing the holes first keeps repeated toggling from growing the lists.
  if (!_inFrame) CompactTicking();
  behaviour._ticking = true;
  ++_tickingCount;
  for (int step = 0; step < detail::kUpdateStepCount; ++step) {
    // A behaviour with only Update and LateUpdate has the bits 2 + 4 = 6 and so joins lists 1 and
    // 2, but not the fixed-step list 0.
    if ((behaviour._updateCalls & (1u << step)) == 0) continue;
    behaviour._tickIndex[step] = static_cast<int>(_ticking[step].size());
    _ticking[step].push_back(&behaviour);
  }
}

void Engine::RemoveTicking(Behaviour& behaviour) {
  if (behaviour._ticking) {
    behaviour._ticking = false;
    --_tickingCount;
  }
  for (int step = 0; step < detail::kUpdateStepCount; ++step) {
    std::vector<Behaviour*>& ticking = _ticking[step];
    const int index = behaviour._tickIndex[step];
    // Blanked, not erased: erasing would shift the entries behind it and make their stored indices
    // wrong. CompactTicking closes the hole later.
    if (index >= 0 && static_cast<std::size_t>(index) < ticking.size() && ticking[index] == &behaviour) {
      ticking[index] = nullptr;
      _tickingHoles = true;
    }
    behaviour._tickIndex[step] = -1;
  }
  // The index may refer to _starting or, once RunStarts has swapped the lists, to _startingNow.
  // Both are tried, and the pointer comparison tells which entry really is this behaviour's.
  const int start = behaviour._startIndex;
  if (start >= 0) {
    if (static_cast<std::size_t>(start) < _starting.size() && _starting[start] == &behaviour)
      _starting[start] = nullptr;
    if (static_cast<std::size_t>(start) < _startingNow.size() && _startingNow[start] == &behaviour) {
      _startingNow[start] = nullptr;
    }
  }
  behaviour._startIndex = -1;
}

// Closes the holes in place, keeps the order and rewrites the stored indices: [A, null, B] becomes
// [A, B], and B's index falls from 2 to 1.
void Engine::CompactTicking() {
  if (!_tickingHoles) return;
  for (int step = 0; step < detail::kUpdateStepCount; ++step) {
    std::vector<Behaviour*>& ticking = _ticking[step];
    std::size_t out = 0;
    for (Behaviour* behaviour : ticking) {
      if (behaviour == nullptr) continue;
      behaviour->_tickIndex[step] = static_cast<int>(out);
      ticking[out++] = behaviour;
    }
    ticking.resize(out);
  }
  _tickingHoles = false;
}

void Engine::RunStarts() {
  // The batch is taken out first, so behaviours enabled by a Start callback gather in _starting
  // and wait for the next frame.
  _startingNow.swap(_starting);
  for (std::size_t i = 0; i < _startingNow.size(); ++i) {
    Behaviour* behaviour = _startingNow[i];
    if (behaviour == nullptr) continue;
    // All bookkeeping is done before Start runs. A Start that disables its own behaviour therefore
    // finds it in the update lists and takes it out, and enabling it again does not queue a second
    // Start.
    _startingNow[i] = nullptr;
    behaviour->_startIndex = -1;
    behaviour->_started = true;
    AddTicking(*behaviour);
    LifecycleAccess::Guarded([&] { behaviour->Start(); });
  }
  _startingNow.clear();
}

void Engine::Enable(Behaviour& behaviour) {
  // Flag and lists are settled before OnEnable, so a callback that switches its own behaviour off
  // again goes through Disable and is fully undone.
  behaviour._activeAndEnabled = true;
  if (behaviour._started) {
    AddTicking(behaviour);
  } else if (behaviour._startIndex < 0) {
    behaviour._startIndex = static_cast<int>(_starting.size());
    _starting.push_back(&behaviour);
  }
  LifecycleAccess::Guarded([&] { behaviour.OnEnable(); });
}

void Engine::Disable(Behaviour& behaviour) {
  behaviour._activeAndEnabled = false;
  // This also withdraws a Start that has not run yet; the next Enable queues it anew.
  RemoveTicking(behaviour);
  LifecycleAccess::Guarded([&] { behaviour.OnDisable(); });
}

void Engine::EnabledChanged(Behaviour& behaviour) {
  GameObject* object = behaviour.gameObject();
  // Until the object is active and Awake has begun, a change of _enabled has no immediate effect.
  // ComponentAdded and ActivationChanged read the flag when they decide whether to enable.
  if (object == nullptr || !object->activeInHierarchy() || !behaviour._awoken) return;
  if (behaviour._enabled && !behaviour._activeAndEnabled) {
    Enable(behaviour);
  } else if (!behaviour._enabled && behaviour._activeAndEnabled) {
    Disable(behaviour);
  }
}

void Engine::ComponentAdded(Component& component) {
  auto* behaviour = dynamic_cast<Behaviour*>(&component);
  if (behaviour == nullptr) return;
  GameObject* object = behaviour->gameObject();
  if (!object->activeInHierarchy()) return;
  // Set before the call, so an activation change made inside Awake does not wake the behaviour a
  // second time.
  behaviour->_awoken = true;
  const Ref<Behaviour> alive(behaviour);
  LifecycleAccess::Guarded([&] { behaviour->Awake(); });
  // Awake may have destroyed the behaviour, enabled or disabled it, or switched its object off, so
  // each condition is tested afresh.
  if (alive && behaviour->_enabled && !behaviour->_activeAndEnabled && object->activeInHierarchy()) {
    Enable(*behaviour);
  }
}

void Engine::ParentChanged(GameObject& object) {
  EachModule([&](EngineModule& m) { m.OnParentChanged(object); });
}

namespace {

// The lists one activation change walks, kept between changes so waking a
// pooled object allocates nothing once warm. A change made from a callback of
// another (an Awake activating something else) takes the next level's lists.
struct ActivationScratch {
  std::vector<Ref<GameObject>> woke;
  std::vector<Ref<GameObject>> slept;
  std::vector<GameObject*> stack;
  std::vector<Ref<Behaviour>> sleeping;
  std::vector<Ref<Behaviour>> waking;
};

class ActivationScratchLevel {
 public:
  ActivationScratchLevel() {
    if (_depth == _levels.size()) _levels.push_back(std::make_unique<ActivationScratch>());
    _scratch = _levels[_depth++].get();
  }
  ~ActivationScratchLevel() {
    _scratch->woke.clear();
    _scratch->slept.clear();
    _scratch->stack.clear();
    _scratch->sleeping.clear();
    _scratch->waking.clear();
    --_depth;
  }
  ActivationScratchLevel(const ActivationScratchLevel&) = delete;
  ActivationScratchLevel& operator=(const ActivationScratchLevel&) = delete;
  ActivationScratch& operator*() const { return *_scratch; }

 private:
  // Levels are held by pointer: a nested change that grows this vector leaves the outer change's
  // lists where they are, and its references to them stay valid.
  static thread_local inline std::vector<std::unique_ptr<ActivationScratch>> _levels;
  static thread_local inline std::size_t _depth = 0;
  ActivationScratch* _scratch = nullptr;
};

}  // namespace

void Engine::ActivationChanged(GameObject& root) {
  const ActivationScratchLevel level;
  ActivationScratch& scratch = *level;

  // Refresh the flags of the subtree, noting the objects whose state changed.
  std::vector<Ref<GameObject>>& woke = scratch.woke;
  std::vector<Ref<GameObject>>& slept = scratch.slept;
  std::vector<GameObject*>& stack = scratch.stack;
  stack.push_back(&root);
  while (!stack.empty()) {
    GameObject* object = stack.back();
    stack.pop_back();
    const bool was = object->_activeInHierarchy;
    object->RefreshActiveInHierarchy();
    // Below the root, the walk stops at an object whose state stayed the same. The root's children
    // are visited in either case.
    if (was == object->_activeInHierarchy && object != &root) continue;
    if (was != object->_activeInHierarchy) (object->_activeInHierarchy ? woke : slept).emplace_back(object);
    Transform* t = object->transform();
    // Pushed last to first, so they are popped in child order and a parent is noted before its
    // descendants.
    for (int i = t->childCount() - 1; i >= 0; --i) stack.push_back(t->GetChild(i)->gameObject());
  }

  // Callbacks may add or remove components: walk snapshots, re-checking each.
  std::vector<Ref<Behaviour>>& sleeping = scratch.sleeping;
  for (const Ref<GameObject>& object : slept) {
    if (object) CollectBehaviours(*object, sleeping);
  }
  for (const Ref<Behaviour>& behaviour : sleeping) {
    // An earlier callback may have destroyed the behaviour or switched its object on again.
    if (!behaviour || behaviour->gameObject()->activeInHierarchy()) continue;
    _routines->StopAllOf(*behaviour);
    if (behaviour && behaviour->_activeAndEnabled) Disable(*behaviour);
  }

  std::vector<Ref<Behaviour>>& waking = scratch.waking;
  for (const Ref<GameObject>& object : woke) {
    if (object) CollectBehaviours(*object, waking);
  }
  // All Awakes run before this change's own pass of OnEnable calls, so OnEnable can use what other
  // behaviours of the subtree set up in Awake.
  for (const Ref<Behaviour>& behaviour : waking) {
    if (!behaviour || behaviour->_awoken || !behaviour->gameObject()->activeInHierarchy()) continue;
    behaviour->_awoken = true;
    LifecycleAccess::Guarded([&] { behaviour->Awake(); });
  }
  for (const Ref<Behaviour>& behaviour : waking) {
    // An Awake may already have enabled this behaviour, and a second OnEnable must not follow.
    if (!behaviour || !behaviour->_awoken || !behaviour->_enabled || behaviour->_activeAndEnabled) continue;
    if (!behaviour->gameObject()->activeInHierarchy()) continue;
    Enable(*behaviour);
  }
}

// Lifetime ----------------------------------------------------------------------

void Engine::DestroyLater(Object& object, double delay) {
  // Slot and generation are stored beside the pointer because the object may die by another route
  // before its time; ProcessDestroys checks them before it follows the pointer.
  _pendingDestroys.push_back(PendingDestroy{&object, object.slot(), object.generation(), Time::timeAsDouble() + delay});
}

void Engine::DestroyNow(Object& object) {
  if (auto* gameObject = dynamic_cast<GameObject*>(&object)) {
    DestroyObjectNow(*gameObject);
  } else if (auto* component = dynamic_cast<Component*>(&object)) {
    DestroyComponentNow(*component);
  } else {
    // Other kinds of object are only marked dead; nothing here deletes them.
    object.ReleaseSlot();
  }
}

void Engine::ProcessDestroys() {
  const double now = Time::timeAsDouble();
  // Destroys requested by OnDestroy callbacks run in the same pass.
  for (std::size_t i = 0; i < _pendingDestroys.size(); ++i) {
    // Copied, because the callbacks run by DestroyNow may append requests and move the vector's
    // storage. For the same reason the entry is blanked by index before the destroy.
    const PendingDestroy entry = _pendingDestroys[i];
    if (entry.time > now + kFixedStepTolerance) continue;
    _pendingDestroys[i].object = nullptr;
    if (detail::ObjectSlots::Alive(entry.slot, entry.generation)) DestroyNow(*entry.object);
  }
  // Drops the entries handled above and those whose object died some other way; requests not yet
  // due stay.
  std::erase_if(_pendingDestroys, [](const PendingDestroy& entry) {
    return entry.object == nullptr || !detail::ObjectSlots::Alive(entry.slot, entry.generation);
  });
}

void Engine::DestroyComponentNow(Component& component) {
  if (dynamic_cast<Transform*>(&component) != nullptr) {
    Debug::LogError("Destroying the transform component is not allowed; destroy the game object instead");
    return;
  }
  // Ends the recursion when OnDisable or OnDestroy asks for the same component to be destroyed
  // again.
  if (component._removing) return;
  component._removing = true;
  GameObject* object = component.gameObject();
  if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
    _routines->StopAllOf(*behaviour);
    if (behaviour->_activeAndEnabled) Disable(*behaviour);
    // Repeated after Disable, since OnDisable could have enabled the behaviour anew and put it
    // back into the lists.
    RemoveTicking(*behaviour);
    if (behaviour->_awoken) LifecycleAccess::Guarded([&] { behaviour->OnDestroy(); });
    behaviour->_destroyed = true;
    // The object keeps a count of its behaviours that hear contacts and another for triggers; a
    // removed one must leave both.
    if (behaviour->_hearsContacts) --object->_contactHearers;
    if (behaviour->_hearsTriggers) --object->_triggerHearers;
  }
  component.ReleaseSlot();
  auto& list = object->_components;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == &component) {
      // Kept instead of deleted at once: the request may come from one of this component's own
      // methods, which still has to return.
      _componentGraveyard.push_back(std::move(*it));
      list.erase(it);
      break;
    }
  }
}

namespace {

// The behaviours of the objects being destroyed, nested destroys included.
std::vector<Ref<Behaviour>>& DestroyedBehaviours() {
  static thread_local std::vector<Ref<Behaviour>> behaviours;
  return behaviours;
}

}  // namespace

void Engine::DestroyObjectNow(GameObject& object) {
  if (object._destroying || !object.alive()) return;
  object._destroying = true;
  Transform* transform = object.transform();
  // Children first.
  for (int i = transform->childCount() - 1; i >= 0; --i) {
    // A child's callbacks may have removed siblings, so the index can lie past the end by now.
    if (i < transform->childCount()) DestroyObjectNow(*transform->GetChild(i)->gameObject());
  }
  // Cleared before the callbacks, so EnabledChanged returns early and an OnDisable cannot enable a
  // behaviour of this object again.
  object._activeInHierarchy = false;
  // A snapshot: callbacks may remove sibling components (which then run their
  // own callbacks and are skipped here). It is this call's stretch of a list
  // kept between destroys; a destroy made from a callback appends its own
  // after it and cuts it off again, so entries are read by index.
  std::vector<Ref<Behaviour>>& behaviours = DestroyedBehaviours();
  const std::size_t first = behaviours.size();
  CollectBehaviours(object, behaviours);
  const std::size_t end = behaviours.size();
  // Every behaviour in the snapshot is disabled before the loop below calls the first OnDestroy.
  for (std::size_t i = first; i < end; ++i) {
    Behaviour* behaviour = behaviours[i].get();
    if (behaviour == nullptr) continue;
    _routines->StopAllOf(*behaviour);
    if (behaviour->_activeAndEnabled) Disable(*behaviour);
    RemoveTicking(*behaviour);
  }
  for (std::size_t i = first; i < end; ++i) {
    Behaviour* behaviour = behaviours[i].get();
    if (behaviour == nullptr || behaviour->_destroyed) continue;
    behaviour->_destroyed = true;
    if (behaviour->_awoken) LifecycleAccess::Guarded([&] { behaviour->OnDestroy(); });
  }
  behaviours.resize(first);
  // Children made by the callbacks above go too.
  while (transform->childCount() > 0) {
    GameObject* child = transform->GetChild(transform->childCount() - 1)->gameObject();
    // This child is already being destroyed further up the call chain, for instance when its
    // OnDestroy destroys the parent. DestroyObjectNow would return at once and this loop would
    // never end, so the child is unlinked by hand.
    if (child->_destroying) {
      transform->_children.pop_back();
      child->transform()->_parent = nullptr;
      continue;
    }
    DestroyObjectNow(*child);
  }
  transform->RemoveFromParentList();
  object._scene = nullptr;
  // Slots are given up only after the callbacks, so references to the object and its remaining
  // components still resolve inside OnDestroy.
  for (std::size_t i = 0; i < object.componentCount(); ++i) object.componentAt(i)->ReleaseSlot();
  object.ReleaseSlot();
  _graveyard.push_back(&object);
}

void Engine::FlushGraveyard() {
  // Deleting may not run callbacks, but be safe against re-entry anyway: the
  // objects are taken out first. The graveyard gets the room of the list
  // emptied last time, so a frame's destroys do not grow it anew.
  static thread_local std::vector<Object*> spare;
  static thread_local bool flushing = false;
  std::vector<Object*> own;
  // A nested call works on its own list, because the outer one is still iterating over the spare.
  std::vector<Object*>& objects = flushing ? own : spare;
  objects.swap(_graveyard);
  const bool outer = !flushing;
  flushing = true;
  for (Object* object : objects) delete object;
  objects.clear();
  if (outer) flushing = false;
  _componentGraveyard.clear();
  _sceneGraveyard.clear();
}

// Scenes ------------------------------------------------------------------------

Scene& Engine::NewScene(std::string name) {
  // Scenes are held by pointer, so the returned reference stays valid when the vector grows.
  _scenes.push_back(std::unique_ptr<Scene>(new Scene(std::move(name), _nextSceneHandle++)));
  return *_scenes.back();
}

Scene& Engine::activeScene() { return *_activeScene; }

Scene& Engine::dontDestroyOnLoadScene() {
  if (_persistentScene == nullptr) _persistentScene = &NewScene("DontDestroyOnLoad");
  return *_persistentScene;
}

std::vector<Scene*> Engine::loadedScenes() const {
  std::vector<Scene*> out;
  for (const auto& scene : _scenes) out.push_back(scene.get());
  return out;
}

void Engine::MakePersistent(GameObject& object) {
  Transform* transform = object.transform();
  // Only objects without a parent belong in a scene's root list. Descendants are not entered
  // there, but each carries its own scene pointer, which the walk below updates.
  if (transform->parent() != nullptr) transform->SetParent(nullptr, true);
  Scene& persistent = dontDestroyOnLoadScene();
  if (object._scene == &persistent) return;
  if (object._scene != nullptr) object._scene->RemoveRoot(&object);
  std::vector<Transform*> stack{transform};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->gameObject()->_scene = &persistent;
    for (int i = 0; i < t->childCount(); ++i) stack.push_back(t->GetChild(i));
  }
  persistent.AddRoot(&object);
}

GameObject* Engine::NewObject(std::string name, Transform* parent, Scene* scene, bool held) {
  auto* object = new GameObject(std::move(name));
  object->_held = held;
  // A live parent decides the scene, and the scene argument counts only without one. With neither,
  // the object belongs to no scene.
  if (parent != nullptr && parent->gameObject()->alive()) {
    object->_scene = parent->gameObject()->_scene;
    parent->_children.push_back(object->_transform);
    object->_transform->_parent = parent;
  } else if (scene != nullptr) {
    object->_scene = scene;
    scene->AddRoot(object);
  }
  object->RefreshActiveInHierarchy();
  return object;
}

GameObject* Engine::CreateHeld(std::string name, Transform* parent) {
  return NewObject(std::move(name), parent, &activeScene(), true);
}

namespace {

// Notes the handles copied while a tree is copied and, once the whole tree
// exists, points those that name objects inside it at their copies.
class TreeCloneSession final : public detail::CloneSession {
 public:
  TreeCloneSession() : _previous(_current) { _current = this; }
  ~TreeCloneSession() { _current = _previous; }
  TreeCloneSession(const TreeCloneSession&) = delete;
  TreeCloneSession& operator=(const TreeCloneSession&) = delete;

  void Apply() {
    // The session stops being the current one first, so handles copied while remapping are not
    // noted in the list being walked.
    _current = _previous;
    for (const Noted& noted : _handles) {
      if (noted.handle != nullptr) noted.remap(noted.handle, *this);
    }
  }

 private:
  CloneSession* _previous;
};

}  // namespace

GameObject* Engine::CopyTree(const GameObject& source, Transform* parent, Scene* scene, bool held) {
  TreeCloneSession session;
  GameObject* copy = CopyNodes(source, parent, scene, held, session);
  // Waits for the complete tree, as a handle in the first child may name an object in the last.
  session.Apply();
  return copy;
}

GameObject* Engine::CopyNodes(const GameObject& source, Transform* parent, Scene* scene, bool held,
                              detail::CloneSession& clones) {
  GameObject* copy = NewObject(source.name(), parent, scene, held);
  // A transform of another kind (a UI rect) is copied as that kind with its
  // values, also for an object that holds nothing but its transform.
  const Transform& sourceTransform = *source.transform();
  if (typeid(sourceTransform) != typeid(Transform)) {
    copy->ReplaceTransform(source.transform()->NewOfSameKind(copy));
  }
  // Mapped after the transform may have been replaced, so references to the source's transform
  // lead to the one the copy keeps.
  clones.Map(source, *copy);
  clones.Map(*source.transform(), *copy->transform());
  copy->_tag = source._tag;
  copy->_layer = source._layer;
  LayerChangeCounter::Note();
  copy->_activeSelf = source._activeSelf;
  // NewObject worked this out before _activeSelf was copied, so it is computed again.
  copy->RefreshActiveInHierarchy();
  const Transform* from = source.transform();
  copy->_transform->SetLocalPositionAndRotation(from->localPosition(), from->localRotation());
  copy->_transform->SetLocalScale(from->localScale());
  // Starts at 1: the transform, at index 0, was copied above.
  for (std::size_t i = 1; i < source.componentCount(); ++i) {
    const Component* component = source.componentAt(i);
    if (component->_cloner != nullptr) {
      clones.Map(*component, *component->_cloner(*component, *copy));
    } else {
      Debug::LogWarning("A component of '{}' ({}) cannot be copied and is left out of the copy", source.name(),
                        typeid(*component).name());
    }
  }
  for (int i = 0; i < from->childCount(); ++i) {
    // Only the root takes the hold, since ReleaseHold clears the flag on the root alone.
    CopyNodes(*from->GetChild(i)->gameObject(), copy->_transform, copy->_scene, false, clones);
  }
  return copy;
}

void Engine::ReleaseHold(GameObject& root) {
  // Clearing the flag wakes nothing by itself; ActivationChanged then refreshes the tree and runs
  // Awake and OnEnable for what became active.
  root._held = false;
  ActivationChanged(root);
}

void Engine::DeleteDetached(GameObject& root) {
  std::vector<GameObject*> objects{&root};
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const Transform* t = objects[i]->transform();
    for (int c = 0; c < t->childCount(); ++c) objects.push_back(t->GetChild(c)->gameObject());
  }
  // No lifecycle callbacks run here. All slots are released before the first delete, and the list,
  // which has parents before children, is then deleted from its end, so children go first.
  for (GameObject* object : objects) {
    for (std::size_t i = 0; i < object->componentCount(); ++i) object->componentAt(i)->ReleaseSlot();
    object->ReleaseSlot();
  }
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) delete *it;
}

void Engine::RequestLoad(std::string name, std::shared_ptr<AsyncOperation> operation) {
  _pendingLoads.push_back(PendingLoad{std::move(name), std::move(operation), 0});
}

void Engine::ProcessLoads() {
  if (_pendingLoads.empty()) return;
  PendingLoad& next = _pendingLoads.front();
  // A load with an operation takes two calls: the first reports 0.9 and returns, the next one
  // switches. A load without one switches at once. Each call handles the front request only, so
  // later ones wait their turn.
  if (next.operation && next.framesWaited == 0) {
    // Asynchronous loads report progress for a frame before the switch.
    next.framesWaited = 1;
    next.operation->SetProgress(0.9f);
    return;
  }
  // Taken out of the queue first, because LoadNow runs game code that may request another load and
  // leave the reference dangling.
  PendingLoad load = std::move(next);
  _pendingLoads.erase(_pendingLoads.begin());
  LoadNow(load.name);
  if (load.operation) load.operation->Complete();
}

void Engine::LoadNow(const std::string& name) {
  SceneBuilder* builder = detail::FindSceneBuilder(name);
  // Checked before anything is torn down, so an unknown name leaves the active scene untouched.
  if (builder == nullptr) {
    Debug::LogError("Scene '{}' couldn't be loaded because it has not been registered", name);
    return;
  }
  Scene* old = _activeScene;
  EachModule([&](EngineModule& m) { m.OnSceneUnloading(*old); });
  // A copy of the root list, which shrinks as roots are destroyed.
  const auto roots = old->GetRootGameObjects();
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) DestroyObjectNow(**it);
  _routines->StopAllOf(old->_routineOwner);
  old->_routineOwner.Release();
  old->_loaded = false;
  for (auto it = _scenes.begin(); it != _scenes.end(); ++it) {
    if (it->get() == old) {
      // The old scene must outlive its removal from the list, since the sceneUnloaded listeners
      // below still receive it.
      _sceneGraveyard.push_back(std::move(*it));
      _scenes.erase(it);
      break;
    }
  }
  SceneManager::sceneUnloaded().Invoke(*old);

  Scene& scene = NewScene(name);
  _activeScene = &scene;
  Time::_levelLoadTime = Time::_time;
  try {
    (*builder)(scene);
  } catch (const std::exception& e) {
    // The new scene stays active with whatever was built before the exception, and sceneLoaded is
    // still raised.
    Debug::LogException(e, "building scene '" + name + "'");
  }
  SceneManager::sceneLoaded().Invoke(scene);
  // Within a frame, RunFrame flushes at its end, when its loops are done.
  if (!_inFrame) FlushGraveyard();
}

void Engine::DestroyAllObjects() {
  for (auto it = _scenes.rbegin(); it != _scenes.rend(); ++it) {
    const auto roots = (*it)->GetRootGameObjects();
    for (auto root = roots.rbegin(); root != roots.rend(); ++root) DestroyObjectNow(**root);
  }
}

void Engine::Shutdown() {
  if (_shutDown) return;
  // Set before any callback, so a RunFrame or a second Shutdown made from one returns at once.
  _shutDown = true;
  for (auto it = _scenes.rbegin(); it != _scenes.rend(); ++it) {
    EachModule([&](EngineModule& m) { m.OnSceneUnloading(**it); });
  }
  DestroyAllObjects();
  _routines->StopAll();
  // Modules hear of the shutdown after the objects are destroyed, and stay registered until then
  // so that they can follow the teardown.
  EachModule([](EngineModule& m) { m.OnShutdown(); });
  _modules.clear();
  _pendingDestroys.clear();
  _pendingLoads.clear();
  FlushGraveyard();
  Debug::FlushPendingHooks();
}

}  // namespace engine
