#pragma once
// The frame loop and the owner of the world: scenes, the lifecycle of
// behaviours, deferred destroys, routines and the engine modules.
//
// One frame, in order:
//   modules' OnFrameBegin (input)
//   Start of behaviours enabled since the last frame
//   each fixed step (accumulated at fixedDeltaTime, at most
//   maxFixedStepsPerFrame): OnFixedStepBegin (network tick), FixedUpdate,
//   OnPhysicsStep (physics and contacts), fixed-step routines
//   Update, routines, OnAfterUpdate (animation), LateUpdate, OnRender,
//   end-of-frame routines, deferred destroys, scene loads, OnFrameEnd.
//
// There is one current engine. Game code reaches it through the static
// facades (Time, SceneManager, Destroy); tests and the headless runner make
// their own, which becomes current for its lifetime.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Object;
class Transform;
class Template;
struct Vector3;
struct Quaternion;
class AsyncOperation;

namespace detail {
class RoutineScheduler;
}

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The current engine; one is made on first use when none exists.
  static Engine& Current();
  static bool HasCurrent();

  // Modules run in ascending order within each hook (equal orders: in the
  // order registered). The engine does not own them.
  void RegisterModule(EngineModule& module, int order = 0);
  void UnregisterModule(EngineModule& module);

  // Where real time comes from (not owned; null: the steady clock).
  void SetTimeSource(TimeSource* source);
  // Where realtimeSinceStartup alone comes from when the frames' clock is not the wall clock, as for a headless
  // engine paced to real time that falls behind it (not owned; null: the frames' clock). It goes on from the value
  // it had.
  void SetRealtimeSource(TimeSource* source);

  // Runs one frame with the time that passed on the time source.
  void RunFrame();

  int maxFixedStepsPerFrame() const { return _maxFixedSteps; }
  void SetMaxFixedStepsPerFrame(int steps) { _maxFixedSteps = steps < 1 ? 1 : steps; }
  bool inFrame() const { return _inFrame; }

  // Destroys every object (OnDisable / OnDestroy run), then tells the modules.
  void Shutdown();

  Scene& activeScene();
  Scene& dontDestroyOnLoadScene();
  std::vector<Scene*> loadedScenes() const;

  detail::RoutineScheduler& routines() { return *_routines; }

  // Behaviours that currently receive updates.
  std::size_t tickingCount() const;

 private:
  friend class GameObject;
  friend class Behaviour;
  friend class Component;
  friend class Transform;
  friend class SceneManager;
  friend class Template;
  friend class Scene;
  friend void Destroy(Object*, float);
  friend void DestroyImmediate(Object*);
  friend void DontDestroyOnLoad(Object*);
  friend GameObject* Instantiate(const Template&, Transform*, const Vector3&, const Quaternion&);
  friend GameObject* Instantiate(GameObject&, Transform*);

  struct ModuleEntry {
    EngineModule* module;
    int order;
  };
  struct PendingDestroy {
    Object* object;
    std::uint32_t slot;
    std::uint32_t generation;
    double time;
  };
  struct PendingLoad {
    std::string name;
    std::shared_ptr<AsyncOperation> operation;
    int framesWaited;
  };

  // Lifecycle.
  void ActivationChanged(GameObject& object);
  void ParentChanged(GameObject& object);
  void ComponentAdded(Component& component);
  void EnabledChanged(Behaviour& behaviour);
  void Enable(Behaviour& behaviour);
  void Disable(Behaviour& behaviour);
  void AddTicking(Behaviour& behaviour);
  void RemoveTicking(Behaviour& behaviour);
  void RunStarts();
  template <class F>
  void Tick(int step, F&& call);
  template <class F>
  void EachModule(F&& call);
  void CompactTicking();
  static void CollectBehaviours(const GameObject& object, std::vector<Ref<Behaviour>>& out);

  // Lifetime.
  void DestroyLater(Object& object, double delay);
  void DestroyNow(Object& object);
  void DestroyObjectNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void ProcessDestroys();
  void FlushGraveyard();
  void DestroyAllObjects();

  // Scenes.
  Scene& NewScene(std::string name);
  void LoadNow(const std::string& name);
  void ProcessLoads();
  void RequestLoad(std::string name, std::shared_ptr<AsyncOperation> operation);
  void MakePersistent(GameObject& object);

  // Object trees.
  GameObject* NewObject(std::string name, Transform* parent, Scene* scene, bool held);
  GameObject* CreateHeld(std::string name, Transform* parent);
  // Copies a tree; handles inside it that name objects of the tree name their copies.
  GameObject* CopyTree(const GameObject& source, Transform* parent, Scene* scene, bool held);
  GameObject* CopyNodes(const GameObject& source, Transform* parent, Scene* scene, bool held,
                        detail::CloneSession& clones);
  void ReleaseHold(GameObject& root);
  static void DeleteDetached(GameObject& root);

  Engine* _previous = nullptr;
  TimeSource* _timeSource = nullptr;
  std::unique_ptr<TimeSource> _steadySource;
  double _startNow = 0;
  TimeSource* _realtimeSource = nullptr;
  double _realtimeStart = 0;
  double _lastNow = 0;
  double _fixedAccumulator = 0;
  int _maxFixedSteps = 8;
  bool _inFrame = false;
  bool _shutDown = false;

  std::vector<ModuleEntry> _modules;
  // The behaviours that receive updates, one list per step (FixedUpdate,
  // Update, LateUpdate) holding those whose class has that step's callback,
  // each in the order they began receiving updates. Removed ones leave holes
  // until the frame ends.
  std::vector<Behaviour*> _ticking[3];
  std::size_t _tickingCount = 0;
  std::vector<Behaviour*> _starting;
  std::vector<Behaviour*> _startingNow;
  bool _tickingHoles = false;

  std::vector<PendingDestroy> _pendingDestroys;
  std::vector<Object*> _graveyard;
  std::vector<std::unique_ptr<Component>> _componentGraveyard;

  std::vector<std::unique_ptr<Scene>> _scenes;
  std::vector<std::unique_ptr<Scene>> _sceneGraveyard;
  Scene* _activeScene = nullptr;
  Scene* _persistentScene = nullptr;
  int _nextSceneHandle = 1;
  std::vector<PendingLoad> _pendingLoads;

  std::unique_ptr<detail::RoutineScheduler> _routines;
};

}  // namespace engine
