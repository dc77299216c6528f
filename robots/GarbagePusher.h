#pragma once
// A collider carried under the main player that shoves the player away from
// whatever it touches, a little more each physics step (outside the online
// modes). Created while the player's garbage-pushing setting is on.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class Collision;
}  // namespace engine
class FirstPersonMover;

class GarbagePusher : public engine::Behaviour {
 public:
  // Speed added per physics contact step.
  float VelocityMagnitudeToAdd = 0.0f;

  FirstPersonMover* Owner() const { return _owner.get(); }
  void SetOwner(FirstPersonMover* owner);

  // One contact step with the object at `touchedPosition`.
  void PushAwayFrom(const engine::Vector3& touchedPosition);

 protected:
  void OnTriggerStay(engine::Collider& other) override;
  void OnCollisionStay(const engine::Collision& collision) override;

 private:
  engine::Ref<FirstPersonMover> _owner;
};
