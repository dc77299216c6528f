#pragma once
// A device layer plugged into the frame loop (physics world, renderer, audio,
// input, network package, animation). The engine calls its hooks in loop order;
// every hook has an empty default.

namespace engine {

class GameObject;
class Scene;

class EngineModule {
 public:
  virtual ~EngineModule() = default;

  // Start of the frame: poll input.
  virtual void OnFrameBegin() {}
  // Each fixed step, before the behaviours' FixedUpdate: the network tick.
  virtual void OnFixedStepBegin() {}
  // Each fixed step, after FixedUpdate: the physics step and contact callbacks.
  virtual void OnPhysicsStep(float fixedDeltaTime) {}
  // After Update and the routines: animation evaluation.
  virtual void OnAfterUpdate() {}
  // After LateUpdate: draw. Must not change game state.
  virtual void OnRender() {}
  // After deferred destroys: the frame is over.
  virtual void OnFrameEnd() {}
  // After an object was moved under another parent (the object, with its subtree).
  virtual void OnParentChanged(GameObject& object) {}
  // Before a scene's objects are destroyed by a load.
  virtual void OnSceneUnloading(Scene& scene) {}
  // When the engine shuts down (or the module is unregistered).
  virtual void OnShutdown() {}
};

}  // namespace engine
