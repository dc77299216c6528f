#pragma once
// Drives every enabled Animator and legacy Animation from the frame loop:
// animators in the normal and unscaled-time modes after Update (with the
// scaled or the unscaled frame time), animators in the physics mode in each
// fixed step, and legacy animations after Update. Components join in OnEnable
// and leave in OnDisable; the module registers itself with the current engine
// when the first one joins and forgets everything when that engine shuts down.

#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Ref.h"

namespace engine {

class Animator;
class Animation;
class Engine;

class AnimationModule final : public EngineModule {
 public:
  static AnimationModule& Instance();

  void Join(Animator& animator);
  void Leave(Animator& animator);
  void Join(Animation& animation);
  void Leave(Animation& animation);

  std::size_t animatorCount() const;

  void OnAfterUpdate() override;
  void OnPhysicsStep(float fixedDeltaTime) override;
  void OnShutdown() override;

  // Where the module sits in the frame loop's module order.
  static constexpr int kOrder = 500;

 private:
  AnimationModule() = default;
  void EnsureRegistered();
  template <class T>
  static void Compact(std::vector<Ref<T>>& list);

  std::vector<Ref<Animator>> _animators;
  std::vector<Ref<Animation>> _animations;
  Engine* _engine = nullptr;
  bool _iterating = false;
};

}  // namespace engine
