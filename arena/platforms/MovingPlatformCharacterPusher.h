#pragma once
// Tells every robot touching a moving platform's solid parts that the
// platform hit it, so the robot controller pushes the robot along. A move
// group puts one beside each solid collider of its members.

#include "arena/MovingPlatform.h"
#include "arena/platforms/PerformActionOnEachObjectThatIsInsideTrigger.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "robots/FirstPersonMover.h"

class MovingPlatformCharacterPusher : public PerformActionOnEachObjectThatIsInsideTrigger<FirstPersonMover> {
 public:
  engine::Ref<::MovingPlatform> MovingPlatform;

  void SetOwnerTransform(engine::Transform* owner) { _ownerTransform = owner; }
  engine::Transform* GetOwnerTransform() const { return _ownerTransform.get(); }

  FirstPersonMover* GetObjectFromCollider(engine::Collider& collider) override;
  void ActionOnEachObject(FirstPersonMover* robot) override;

 protected:
  void FixedUpdate() override;

 private:
  engine::Ref<engine::Transform> _ownerTransform;
};
