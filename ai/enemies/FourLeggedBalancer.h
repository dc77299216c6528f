#pragma once
// Keeps a four-legged robot's upper body on its legs: every frame it lowers the
// model onto the lowest foot and tilts the robot's root after the height
// differences of the four feet, so the robot leans when a leg is cut or stands
// on uneven ground. A scripted leg animation switches it off and on again.

#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "voxels/bodyparts/DamageSourceType.h"
#include "voxels/bodyparts/MechBodyPart.h"

class BaseBodyPart;
class Character;

class FourLeggedBalancer : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> CharacterModelTransform;
  std::vector<engine::Ref<MechBodyPart>> FrontRightLegParts;
  std::vector<engine::Ref<MechBodyPart>> FrontLeftLegParts;
  std::vector<engine::Ref<MechBodyPart>> BackRightLegParts;
  std::vector<engine::Ref<MechBodyPart>> BackLeftLegParts;
  engine::Ref<engine::Transform> FrontRightSeveredFallback;
  engine::Ref<engine::Transform> FrontLeftSeveredFallback;
  engine::Ref<engine::Transform> BackRightSeveredFallback;
  engine::Ref<engine::Transform> BackLeftSeveredFallback;
  float MaxSlopeAngleToConsider = 30.0f;
  float MaxAngleToRotate = 30.0f;
  float RotationMultiplierAfterDamage = 0.0f;
  float RotationMultiplierIdle = 0.0f;
  float WaitBeforeReturningToidle = 0.0f;

  // Off puts the model back at its parent's origin; on resumes from the current tilt.
  void SetEnabledFromManualAnimation(bool enabled);
  bool IsBalancing() const { return _isActive; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void onOwnerDied();
  void onLegDamaged(int attackID, engine::Vector3 impactDirection, Character* damageOrigin,
                    DamageSourceType damageSourceType);
  engine::Vector3 footPoint(const std::vector<engine::Ref<MechBodyPart>>& parts,
                            const engine::Ref<engine::Transform>& fallback, const engine::Vector3& otherwise) const;
  template <class F>
  void forEachLegPart(F&& f) const;

  float _timeToReturnToIdle = 0.0f;
  engine::Ref<BaseBodyPart> _rootParent;
  bool _isActive = false;
  engine::Ref<Character> _owner;
};
