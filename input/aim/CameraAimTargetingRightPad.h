#pragma once
// Camera aiming: while the look pad (or the camera-aim button) is held,
// lock-on is off and the robot nearest the centre of view with clear sight
// becomes the candidate when it sits in the square at the screen centre;
// releasing after the candidate stayed there for the targeting delay locks
// it manually, and lock-on returns to what it was.
//
// Events, with the pad: "AutoAimCameraLookEntered", "AutoAimCameraLookExited".

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace engine {
class Image;
class RectTransform;
namespace mapping {
class TouchPad;
}
}  // namespace engine
class AutoAimController;
class Character;
struct GameplayVariablesData;

class CameraAimTargetingRightPad : public engine::Behaviour {
 public:
  engine::Ref<engine::mapping::TouchPad> _lookPad;
  engine::Ref<AutoAimController> _autoAimController;
  // Shows the aim square, and the delay's progress as its fill.
  engine::Ref<engine::RectTransform> _targetAreaIndicator;
  engine::Ref<engine::Image> _lockOnReadyIndicator;
  // The tuning record; the controller's when not set.
  GameplayVariablesData* _gameVarData = nullptr;

  // Starts camera aiming as the camera-aim button does.
  void ButtonStartCameraAiming();
  void OnLookPadPressDownEvent();
  // Ends camera aiming (the look pad's or the camera-aim button's release).
  void OnLookPadPressUpEvent();
  // Ends camera aiming without locking (a tap target was chosen).
  void DoubleTapHappened();
  bool CanTargetLockOn() const;
  // The candidate; a dead one is forgotten.
  Character* GetTargetEnemy();
  bool HasBowEquiped() const;
  engine::Vector3 GetPlayerPosition() const;
  bool IsAimingForNewTarget() const { return _aimingToFindNewTarget; }
  const engine::Rect& GetRangeRect() const { return _rangeRect; }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  const GameplayVariablesData& tuning() const;
  bool startCameraAiming();
  // Ends aiming: indicator hidden, time and lock-on restored; locks the candidate when allowed.
  void endCameraAiming(bool mayLock);
  void setFill(float fill);
  void restoreTime();
  void onCharacterControlGained(Character* character);

  bool _aimingToFindNewTarget = false;
  bool _wasAutoAimingEnabledWhileStarting = false;
  bool _tapStartedFromButton = false;
  engine::Ref<Character> _targetEnemy;
  engine::Rect _rangeRect;
  float _allowToLockOnTimer = 0.0f;
  bool _slowedTime = false;
  bool _listeningToEvents = false;
};
