/*
 * Projects a world point through the main camera and moves, scales, fades or pins a UI element to
 * match. UpdatePosition makes one of three choices per call: hide the element, park it at the
 * screen edge, or place it over the point. FollowWorldTransform copies its target's position into
 * _targetPosition first and then runs the same path. Hiding works through the renderer's alpha,
 * not by deactivating the object, so updates go on and can show it again. Two small layout
 * helpers, for safe-area padding and copied heights, stand apart from this.
 */
#include "ui/widgets/FollowWorldPosition.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "ui/widgets/UIManager.h"

engine::RectTransform* FollowWorldPosition::RectTransform() {
  if (_rect == nullptr) _rect = GetComponent<engine::RectTransform>();
  return _rect;
}

engine::CanvasRenderer* FollowWorldPosition::CanvasRenderer() {
  if (_renderer == nullptr) _renderer = GetComponent<engine::CanvasRenderer>();
  return _renderer;
}

void FollowWorldPosition::Awake() {
  RectTransform();
  CanvasRenderer();
}

// _isVisible mirrors the alpha last set here, so the renderer is touched only when the state
// changes.
void FollowWorldPosition::setVisible(bool visible) {
  if (visible == _isVisible) return;
  _isVisible = visible;
  if (engine::CanvasRenderer* renderer = CanvasRenderer()) renderer->SetAlpha(visible ? 1.0f : 0.0f);
}

void FollowWorldPosition::setObjects(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
  for (const engine::Ref<engine::GameObject>& object : objects) {
    if (object && object->activeSelf() != active) object->SetActive(active);
  }
}

// Without a main camera or a rect the element keeps its last place. The camera test here also
// covers hugEdge and tryApplyScale, which use the camera without testing it.
void FollowWorldPosition::UpdatePosition() {
  const engine::Camera* camera = engine::Camera::main();
  engine::RectTransform* rect = RectTransform();
  if (camera == nullptr || rect == nullptr) return;
  _isHuggingSides = false;
  const engine::Transform* cameraTransform = camera->transform();
  engine::Vector3 point = _targetPosition + WorldPositionOffset * GetWorldPositionOffsetScale();
  if (CameraUpWorldOffset != 0.0f) point = point + cameraTransform->up() * CameraUpWorldOffset;
  const engine::Vector3 viewport = camera->WorldToViewportPoint(point);
  const float distance = (point - cameraTransform->position()).magnitude();
  const bool occluded = HideIfNotVisible && engine::Physics::Linecast(cameraTransform->position(), point,
                                                                      engine::LayerMask::GetMask({"Environment"}),
                                                                      engine::QueryTriggerInteraction::Ignore);
  // Viewport coordinates run from 0 to 1 across the camera's view, so x = 1.2 lies past the right
  // edge.
  const bool offScreen = std::min(viewport.x, viewport.y) < 0.0f || std::max(viewport.x, viewport.y) > 1.0f;
  // Being off screen counts only for AlwaysVisible elements, which then go to the edge. Others
  // simply slide out of view with their point. A depth of zero or less means the point is not in
  // front of the camera.
  const bool out = viewport.z <= 0.0f || (offScreen && AlwaysVisible);
  const bool hidden = (HideAtDistance > 0.0f && distance > HideAtDistance) || occluded || out;
  if (hidden && !AlwaysVisible) {
    setObjects(ObjectsToHideWhenBehind, false);
    setVisible(false);
    return;
  }
  // An AlwaysVisible element lands here also when it is too far away or occluded, not only when it
  // is behind the camera.
  if (hidden) {
    setVisible(true);
    setObjects(ObjectsToHideWhenBehind, false);
    setObjects(ObjectsToShowWhenBehind, true);
    if (!HugSidesOfScreenWhenBehind) {
      const engine::RectTransform* parent = UIManager::Instance() ? UIManager::Instance()->UIRoot.get() : nullptr;
      const float halfWidth = parent != nullptr ? parent->sizeDelta().x * 0.5f : 0.0f;
      rect->SetAnchoredPosition({halfWidth, AnchoredPositionWhenBehind.y});
      rect->transform()->SetLocalScale({ScaleWhenBehind, ScaleWhenBehind, ScaleWhenBehind});
      // Returns before tryApplyScale, which could otherwise overwrite ScaleWhenBehind.
      return;
    }
    _isHuggingSides = true;
    hugEdge();
  } else {
    // Force-hiding switches off only these objects; the element's alpha and position are still
    // updated.
    setObjects(ObjectsToHideWhenBehind, !_forceHidden);
    setObjects(ObjectsToShowWhenBehind, false);
    setVisible(true);
    const UIManager* ui = UIManager::Instance();
    const engine::Vector2 anchored =
        ui != nullptr ? ui->GetUIRootAnchoredPositionFromViewportPosition(RespectCameraRect, viewport)
                      : engine::Vector2(viewport.x * engine::Screen::width(), viewport.y * engine::Screen::height());
    rect->SetAnchoredPosition(anchored + AnchorPositionOffset);
  }
  tryApplyScale();
}

// Finds where a ray from the screen centre towards the target meets the border, drawn in by the
// margin. It works in camera space because x and y keep their signs there for a point behind the
// camera, while a projected point would be mirrored.
void FollowWorldPosition::hugEdge() {
  const engine::Camera* camera = engine::Camera::main();
  const UIManager* ui = UIManager::Instance();
  engine::Vector2 size(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
  if (ui != nullptr && ui->UIRoot) size = {ui->UIRoot->rect().width(), ui->UIRoot->rect().height()};
  const engine::Vector3 local = camera->transform()->InverseTransformPoint(_targetPosition);
  const float a = std::atan2(local.y, local.x);
  const float X = size.x * 0.5f, Y = size.y * 0.5f, m = SideHuggingMargin;
  // k is the angle from the centre to the top right corner; it splits the circle into right, left,
  // top and bottom sectors.
  const float k = std::atan2(Y, X);
  constexpr float pi = 3.14159265358979f;
  engine::Vector2 position;
  if (a >= -k && a <= k) {
    // With a 1920 by 1080 root and a margin of 40, a = 0 gives (1880, 540), and a = pi in the next
    // branch gives (40, 540).
    position = {X + (X - m), Y + (X - m) * std::tan(a)};
  } else if ((a >= pi - k && a <= pi) || (a >= -pi && a <= k - pi)) {
    position = {X + (m - X), Y + (m - X) * std::tan(a)};
  } else if (a > k && a < pi - k) {
    const float dy = Y - m;
    position = {X + dy / std::tan(a), Y + dy};
  } else {
    const float dy = m - Y;
    position = {X + dy / std::tan(a), Y + dy};
  }
  RectTransform()->SetAnchoredPosition(position);
  if (SideHuggingRotateTarget) {
    // atan2 gives radians; the factor turns them into degrees.
    SideHuggingRotateTarget->transform()->SetLocalEulerAngles({0, 0, a * 57.29578f});
  }
}

void FollowWorldPosition::tryApplyScale() {
  const engine::Camera* camera = engine::Camera::main();
  float s = 0.0f;
  if (ScaleWithDistance) {
    const float d = (_targetPosition - camera->transform()->position()).magnitude();
    DBG_DistanceToCamera = d;
    // With the default factors a target 15 units away gets scale 2 and one 60 units away gets 0.5.
    // Zero distance gives 0 instead of a division by zero.
    s = d > 0.0f ? _dynamicScaleMultiplier * BaseScaleMultiplier * ScaleMultiplierPerDistance / d : 0.0f;
  } else if (ScaleWithFieldOfView) {
    s = _dynamicScaleMultiplier;
  } else {
    return;
  }
  if (ScaleWithFieldOfView && !camera->orthographic() && camera->fieldOfView() > 0.0f) {
    // A narrower view enlarges the element: with the default divider of 20, a field of view of 40
    // halves the scale and one of 10 doubles it.
    s = s * ScaleDividerPerFieldOfView / camera->fieldOfView();
  }
  // Limits of zero or less are off. The maximum is applied last, so it wins if the two conflict.
  if (MinScale > 0.0f) s = std::max(s, MinScale);
  if (MaxScale > 0.0f) s = std::min(s, MaxScale);
  RectTransform()->transform()->SetLocalScale({s, s, s});
}

// The scale is zeroed at once so the element does not show at full size before the next position
// update.
void FollowWorldPosition::PlayScaleAnimation(float scaleTime) {
  _dynamicScaleMultiplier = 0.0f;
  if (engine::RectTransform* rect = RectTransform()) rect->transform()->SetLocalScale(engine::Vector3::zero());
  StartRoutine(scaleIn(scaleTime));
}

engine::Routine FollowWorldPosition::scaleIn(float scaleTime) {
  float elapsed = 0.0f;
  while (elapsed < scaleTime) {
    co_await engine::Wait::NextFrame();
    elapsed += engine::Time::deltaTime();
    const float t = std::clamp(elapsed / scaleTime, 0.0f, 1.0f);
    // Smoothstep: a quarter of the way gives about 0.16, halfway gives 0.5, and the speed is zero
    // at both ends.
    _dynamicScaleMultiplier = t * t * (3.0f - 2.0f * t);  // ease in and out
  }
  // Also covers a scaleTime of zero or less, which skips the loop.
  _dynamicScaleMultiplier = 1.0f;
}

void FollowWorldTransform::Awake() {
  FollowWorldPosition::Awake();
  // SetTargetTransform may already have saved the designed place; saving again could record a
  // position set by following.
  if (!_savedDefaults) saveDefaults();
}

void FollowWorldTransform::saveDefaults() {
  if (engine::RectTransform* rect = RectTransform()) {
    _defaultAnchoredPosition = rect->anchoredPosition();
    _defaultLocalScale = rect->transform()->localScale();
    _savedDefaults = true;
  }
}

void FollowWorldTransform::Update() {
  if (!_targetTransform) return;
  _targetPosition = _targetTransform->position();
  UpdatePosition();
}

// Defaults are saved on going from no target to one, and restored on going back to none. Swapping
// one target for another does neither, so the saved values stay the designed ones.
void FollowWorldTransform::SetTargetTransform(engine::Transform* target) {
  if (!_targetTransform && target != nullptr) {
    saveDefaults();
  } else if (_targetTransform && target == nullptr && _savedDefaults) {
    if (engine::RectTransform* rect = RectTransform()) {
      rect->SetAnchoredPosition(_defaultAnchoredPosition);
      rect->transform()->SetLocalScale(_defaultLocalScale);
    }
    if (engine::CanvasRenderer* renderer = CanvasRenderer()) renderer->SetAlpha(1.0f);
  }
  _targetTransform = target;
}

float FollowWorldTransform::GetWorldPositionOffsetScale() const {
  // Only targets taller than scale 1 push the offset out: a y scale of 3 with a multiplier of 0.5
  // gives 0.5 * 2 + 1 = 2.
  if (ScaleWorldOffsetWithTransform && _targetTransform && _targetTransform->localScale().y > 1.0f) {
    return ScaleWorldOffsetMultiplier * (_targetTransform->localScale().y - 1.0f) + 1.0f;
  }
  return 1.0f;
}

void SafeAreaLocalPadding::apply() {
  engine::RectTransform* rect = GetComponent<engine::RectTransform>();
  const engine::Canvas* canvas = gameObject()->GetComponentInParent<engine::Canvas>();
  const int width = engine::Screen::width();
  const int height = engine::Screen::height();
  if (rect == nullptr || canvas == nullptr || width < 1 || height < 1) return;
  const engine::Rect safe = engine::Screen::safeArea();
  _lastSafeArea = safe;
  _lastScreenSize = {static_cast<float>(width), static_cast<float>(height)};
  const float f = canvas->scaleFactor();
  if (f <= 0.0f) return;
  // Screen pixels become canvas units through the scale factor. On a 2400 wide screen with a safe
  // area from x = 100, 2200 wide, y = 30 and a factor of 2, the result is (-50, 15): in from the
  // right and up from the bottom.
  rect->SetAnchoredPosition({-(static_cast<float>(width) - (safe.x() + safe.width())) / f, safe.y() / f});
}

void SafeAreaLocalPadding::Update() {
  const engine::Vector2 size(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
  if (!(engine::Screen::safeArea() == _lastSafeArea) || !(size == _lastScreenSize)) apply();
}

void LayoutCopyBiggestHeight::Awake() {
  if (rectSources.empty()) engine::Debug::LogWarning("There are no sources to copy height ({})", gameObject()->name());
}

void LayoutCopyBiggestHeight::OnEnable() { StartRoutine(resizeAfterLayout()); }

engine::Routine LayoutCopyBiggestHeight::resizeAfterLayout() {
  // Waits for the end of the frame so that sources sized by layout during it are measured
  // afterwards.
  co_await engine::Wait::EndOfFrame();
  Resize();
}

void LayoutCopyBiggestHeight::Resize() {
  engine::RectTransform* rect = GetComponent<engine::RectTransform>();
  if (rect == nullptr) return;
  // Starting from zero means negative size deltas are ignored, and no sources give just the
  // offset. Sources of 120 and 80 with an offset of 10 give 130.
  float height = 0.0f;
  for (const engine::Ref<engine::RectTransform>& source : rectSources) {
    if (source) height = std::max(height, source->sizeDelta().y);
  }
  rect->SetSizeDelta({rect->sizeDelta().x, height + offset});
}
