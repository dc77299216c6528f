#pragma once
// One leg of a spider walker: every frame it casts a ray for its foothold
// under the foot (pushed out to the leg's spread), places the target of the
// leg's bone chain there, and measures how high the foot stands above it.
// When the leg's voxel parts are cut the chain is rebuilt shorter, down to
// the last part still joined to the body; with none left the leg is lost.

#include <vector>

#include "engine/animation/ChainIKSolver.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "voxels/bodyparts/BaseBodyPart.h"
#include "voxels/bodyparts/DamageSourceType.h"

class ConveyorBelt;
class SpiderBodyBalancer;

class SpiderLegIKController : public engine::Behaviour {
 public:
  std::vector<engine::Ref<BaseBodyPart>> LegParts;
  engine::Ref<engine::Transform> SeveredFallback;  // kept with the tuning; not read
  engine::Ref<SpiderBodyBalancer> OwnerBody;
  engine::Ref<engine::ChainIKSolver> IKSolver;
  engine::Ref<engine::Transform> ObjectRootTransform;
  engine::Ref<engine::Transform> IKTarget;
  engine::Ref<engine::Transform> FootTransform;
  float IdealLegDistanceFromCenter = 0.0f;

  bool IsGrounded(float buffer) const;
  float GetDistanceToGround() const { return _distanceToGround > 0.0f ? _distanceToGround : 0.0f; }
  // The raw height of the foot above its foothold; negative below it.
  float GetSignedDistanceToGround() const { return _distanceToGround; }
  engine::Vector3 GetFootTransformPosition() const;
  ConveyorBelt* GetConveyorBeltFoundLastRaycast() const { return _conveyorBeltFoundLastRaycast.get(); }
  bool HasLowerLegsAttached() const { return _hasLowerLegsAttached; }
  bool HasTakenDamage() const { return _hasEverTakenDamage; }
  void RefreshConnectionToBody();
  // Switches the leg and its chain off (the walker died).
  void SwitchOff();

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void onLegPartDamaged(int attackID, engine::Vector3 impactDirection, Character* damageOrigin,
                        DamageSourceType damageSourceType);
  void refreshIKChain();

  engine::Ref<BaseBodyPart> _rootParent;
  bool _shouldRefreshIKChainNextFrame = false;
  float _distanceToGround = 0.0f;
  bool _hasLowerLegsAttached = false;
  bool _lastRaycastFoundGround = false;
  engine::Ref<ConveyorBelt> _conveyorBeltFoundLastRaycast;
  bool _hasEverTakenDamage = false;
};
