#pragma once
// Tap targeting: a short tap on the look area (not near a control) casts a
// sphere from the camera through the touch against robot bodies, and the
// first enemy it meets that is in clear sight is locked manually.

#include <array>
#include <unordered_map>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/physics/RaycastHit.h"

class AutoAimController;
class CameraAimTargetingRightPad;
class Character;
class TouchControlsUI;

class TapTargeting : public engine::Behaviour {
 public:
  static constexpr float SINGLE_TAP_DURATION = 0.5f;
  static constexpr float RAYCAST_MAX_DISTANCE = 500.0f;

  engine::Ref<AutoAimController> _autoAimController;
  engine::Ref<CameraAimTargetingRightPad> _autoAimTargetingRightPad;
  engine::Ref<TouchControlsUI> _touchControl;

  TapTargeting();

 protected:
  void Start() override;
  void Update() override;

 private:
  bool isTap(int index, const engine::Vector2& endPosition) const;
  // The first enemy the tap's sphere meets in clear sight, or null.
  Character* findTapTarget(const engine::Vector2& screenPosition);

  engine::Ray _raycast;
  std::array<engine::RaycastHit, 25> _rayHits{};
  int _mechBodyMask = 0;
  std::unordered_map<int, float> touchLenghts;
  std::unordered_map<int, engine::Vector2> _touchStartPositions;
};
