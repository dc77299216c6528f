#pragma once
// Keeps a UI element over a point of the 3-D world: projected through the
// main camera, offset, hidden (or hugging the screen edge) when the point is
// behind the camera, too far or behind level geometry, and scaled with
// distance and field of view. FollowWorldTransform follows a moving
// transform and gives the element its designed place back when it loses it.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/RectTransform.h"

class FollowWorldPosition : public engine::Behaviour {
 public:
  bool AlwaysVisible = false;
  std::vector<engine::Ref<engine::GameObject>> ObjectsToHideWhenBehind;
  std::vector<engine::Ref<engine::GameObject>> ObjectsToShowWhenBehind;
  engine::Vector2 AnchoredPositionWhenBehind;
  float ScaleWhenBehind = 0.0f;
  bool HugSidesOfScreenWhenBehind = false;
  float SideHuggingMargin = 0.0f;
  engine::Ref<engine::RectTransform> SideHuggingRotateTarget;
  engine::Vector2 AnchorPositionOffset;
  engine::Vector3 WorldPositionOffset;
  float CameraUpWorldOffset = 0.0f;
  float ScaleMultiplierPerDistance = 30.0f;
  float BaseScaleMultiplier = 1.0f;
  bool ScaleWithDistance = true;
  float MaxScale = -1.0f;
  float MinScale = -1.0f;
  float HideAtDistance = -1.0f;
  bool HideIfNotVisible = false;
  bool ScaleWithFieldOfView = false;
  float ScaleDividerPerFieldOfView = 20.0f;
  bool RespectCameraRect = false;
  float DBG_DistanceToCamera = 0.0f;

  void SetTargetPosition(engine::Vector3 position) { _targetPosition = position; }
  void SetForceHidden(bool hidden) { _forceHidden = hidden; }
  void UpdatePosition();
  bool IsHuggingSides() const { return _isHuggingSides; }
  bool IsVisible() const { return _isVisible; }
  void PlayScaleAnimation(float scaleTime);
  engine::RectTransform* RectTransform();
  engine::CanvasRenderer* CanvasRenderer();

 protected:
  void Awake() override;
  void Update() override { UpdatePosition(); }
  virtual float GetWorldPositionOffsetScale() const { return 1.0f; }

  engine::Vector3 _targetPosition;

 private:
  void setVisible(bool visible);
  void setObjects(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active);
  void hugEdge();
  void tryApplyScale();
  engine::Routine scaleIn(float scaleTime);

  engine::RectTransform* _rect = nullptr;
  engine::CanvasRenderer* _renderer = nullptr;
  bool _isVisible = true;
  bool _forceHidden = false;
  bool _isHuggingSides = false;
  float _dynamicScaleMultiplier = 1.0f;
};

class FollowWorldTransform : public FollowWorldPosition {
 public:
  bool ScaleWorldOffsetWithTransform = false;
  float ScaleWorldOffsetMultiplier = 1.0f;

  engine::Transform* TargetTransform() const { return _targetTransform.get(); }
  void SetTargetTransform(engine::Transform* target);

 protected:
  void Awake() override;
  void Update() override;
  float GetWorldPositionOffsetScale() const override;

 private:
  void saveDefaults();

  engine::Ref<engine::Transform> _targetTransform;
  engine::Vector2 _defaultAnchoredPosition;
  engine::Vector3 _defaultLocalScale{1, 1, 1};
  bool _savedDefaults = false;
};

// Keeps an element inside the screen's safe area (notches, rounded corners).
class SafeAreaLocalPadding : public engine::Behaviour {
 protected:
  void Awake() override { apply(); }
  void Update() override;

 private:
  void apply();
  engine::Rect _lastSafeArea;
  engine::Vector2 _lastScreenSize;
};

// Gives a panel the height of its tallest source, plus an offset.
class LayoutCopyBiggestHeight : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::RectTransform>> rectSources;
  float offset = 0.0f;

  void Resize();

 protected:
  void Awake() override;
  void Start() override { Resize(); }
  void OnEnable() override;

 private:
  engine::Routine resizeAfterLayout();
};
