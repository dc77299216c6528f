#pragma once
// Carries the garbage lying on a moving platform along with it: every
// physics step of a moving platform each piece inside (once, however many of
// its colliders are inside) is moved by the platform's displacement over one
// network frame. Living robots are left to the robot controller; garbage
// being sorted stays where the sorter holds it.

#include <vector>

#include "arena/MovingPlatform.h"
#include "arena/platforms/PerformActionOnEachObjectThatIsInsideTrigger.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "voxels/bodyparts/GarbageTarget.h"

class PlatformMoveArea : public PerformActionOnEachObjectThatIsInsideTrigger<GarbageTarget> {
 public:
  engine::Ref<::MovingPlatform> MovingPlatform;

  GarbageTarget* GetObjectFromCollider(engine::Collider& collider) override;
  void ActionOnEachObject(GarbageTarget* garbage) override;

 protected:
  void Awake() override;
  void FixedUpdate() override;

 private:
  std::vector<engine::Ref<engine::Transform>> _objectsMoved;
  std::vector<engine::Ref<GarbageTarget>> _garbageMoved;
};
