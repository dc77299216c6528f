#pragma once
// The aiming mark of one of the player's cruiser weapons: it sits on screen
// where the weapon points at its idle aim distance (farther while aim assist
// is on) and turns to its lock colour while the weapon covers a target.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

class BattleCruiserMountedWeapon;

namespace engine {
class Image;
class RectTransform;
class Transform;
}  // namespace engine

class SpaceLaserReticule : public engine::Behaviour {
 public:
  engine::Color IdleColor = engine::Color(1.0f, 1.0f, 1.0f, 0.6f);
  engine::Color TargetLockColor = engine::Color(1.0f, 0.25f, 0.2f, 1.0f);
  float IdleAimDistance = 120.0f;
  float IdleAimDistanceAutoAiming = 200.0f;

  virtual void Initialize(BattleCruiserMountedWeapon* weapon);
  engine::Vector2 GetAnchoredPosition() const;
  void SetTargetInSights(bool inSights);
  bool IsTargetInSights() const { return _isTargetInSights; }
  void SetPositionFromLaserOrientation(const engine::Vector3& position, const engine::Vector3& forward);
  void SetPositionFromWorldPosition(const engine::Vector3& position);

 protected:
  void Awake() override;
  void Update() override;
  virtual void updatePosition();

  engine::RectTransform* _rectTransform = nullptr;
  engine::Ref<BattleCruiserMountedWeapon> _ownerLaser;
  engine::Ref<engine::Transform> _ownerLaserTransform;
  engine::Ref<engine::Image> _image;
  bool _isTargetInSights = false;
};
