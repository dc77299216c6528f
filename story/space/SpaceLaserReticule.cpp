/*
 * Projects a point ahead of a weapon through the main camera onto the UI and moves this mark
 * there. Initialize ties the mark to a weapon and places it at once; from then on Update repeats
 * the placement while the weapon's transform exists. Callers can also place the mark from an
 * orientation or a world point, but the next Update overrides that while a weapon is attached.
 */
#include "story/space/SpaceLaserReticule.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "story/space/BattleCruiserMountedWeapon.h"
#include "ui/widgets/UIManager.h"

void SpaceLaserReticule::Awake() {
  _rectTransform = GetComponent<engine::RectTransform>();
  _image = GetComponent<engine::Image>();
}

// Passing null detaches the mark: it stays where it last was, because both Update and
// updatePosition then do nothing.
void SpaceLaserReticule::Initialize(BattleCruiserMountedWeapon* weapon) {
  _ownerLaser = weapon;
  _ownerLaserTransform = weapon != nullptr ? weapon->transform() : nullptr;
  updatePosition();
}

void SpaceLaserReticule::Update() {
  if (_ownerLaserTransform) updatePosition();
}

void SpaceLaserReticule::updatePosition() {
  const BattleCruiserMountedWeapon* weapon = _ownerLaser.get();
  const engine::Transform* weaponTransform = _ownerLaserTransform.get();
  if (weapon == nullptr || weaponTransform == nullptr) return;
  SetPositionFromLaserOrientation(weaponTransform->position(), weapon->GetCharacterModelForwardDirection());
}

void SpaceLaserReticule::SetPositionFromLaserOrientation(const engine::Vector3& position,
                                                         const engine::Vector3& forward) {
  const BattleCruiserMountedWeapon* weapon = _ownerLaser.get();
  // A weapon at the origin facing along z aims at z = 120, or z = 200 with aim assist. The forward
  // vector is not normalized here, so its length scales the distance.
  const float distance =
      weapon != nullptr && weapon->IsOwnerAimAssistOn() ? IdleAimDistanceAutoAiming : IdleAimDistance;
  SetPositionFromWorldPosition(position + forward * distance);
}

void SpaceLaserReticule::SetPositionFromWorldPosition(const engine::Vector3& position) {
  const engine::Camera* camera = engine::Camera::main();
  const UIManager* ui = UIManager::Instance();
  // Without a camera, UI or rect the mark keeps its previous position.
  if (camera == nullptr || ui == nullptr || _rectTransform == nullptr) return;
  _rectTransform->SetAnchoredPosition(
      ui->GetUIRootAnchoredPositionFromViewportPosition(false, camera->WorldToViewportPoint(position)));
}

engine::Vector2 SpaceLaserReticule::GetAnchoredPosition() const {
  return _rectTransform != nullptr ? _rectTransform->anchoredPosition() : engine::Vector2(0.0f, 0.0f);
}

void SpaceLaserReticule::SetTargetInSights(bool inSights) {
  _isTargetInSights = inSights;
  // The colour changes only through this call, so until the first one the image keeps the colour
  // it was created with.
  if (engine::Image* image = _image.get()) image->SetColor(inSights ? TargetLockColor : IdleColor);
}
