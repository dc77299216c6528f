#pragma once
// Shows the local player that a robot near him can be mounted: a label over
// the nearest mountable robot's rider seat asking for the use key with
// keyboard, mouse or controller, or the touch controls' use button following
// that seat with touch. Only in modes that allow mounting.

#include "core/PooledTemplate.h"
#include "core/Singleton.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

class RidingManager : public Singleton<RidingManager> {
 public:
  // Labels with a FollowWorldTransform and an animator with a state "Show".
  PooledTemplate PressEHintTemplatePool;

  engine::Transform* GetShownHint() const { return _pressEHint.get(); }
  engine::Transform* GetCurrentRidableTarget() const { return _currentRidableTarget.get(); }

  // Every frame (public for tests).
  void Refresh();

 protected:
  void Awake() override;
  void Update() override { Refresh(); }
  void OnDestroy() override { cleanUp(); }

 private:
  void cleanUp();
  void returnHint();

  engine::Ref<engine::Transform> _pressEHint;
  engine::Ref<engine::Transform> _currentRidableTarget;
};
