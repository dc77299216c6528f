#pragma once
// The trigger sphere of a kick, on a leg, a tail, a shield or a weapon: what
// it touches while switched on goes to its robot's kick handling. A robot
// with the size upgrade kicks with a larger sphere; online games may scale it.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Collider;
class SphereCollider;
}  // namespace engine
class FirstPersonMover;

class KickTriggerProbe : public engine::Behaviour {
 public:
  // Uniform scale of the probe in online games; 0 or less keeps it.
  float MultiplayerScale = 0.0f;
  // Passed to the robot's kick handling.
  bool SendFlyingRelativeProbePos = false;
  bool DisableKickingGarbage = false;

  // Binds the probe to its robot and remembers the sphere's own size.
  void Initialize(FirstPersonMover* owner);
  FirstPersonMover* GetOwner() const { return _owner.get(); }
  engine::SphereCollider* GetSphereCollider() const { return _sphereCollider.get(); }

 protected:
  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Ref<FirstPersonMover> _owner;
  engine::Ref<engine::SphereCollider> _sphereCollider;
  float _baselineColliderRadius = 0.5f;
  engine::Vector3 _baselineColliderCenter = engine::Vector3::zero();
};
