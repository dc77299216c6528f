/*
 * Turns mouse drags into camera motion once per frame: button states are settled first, then each
 * active motion is applied from the drag distance. All three motions share one press point.
 */
#include "levels/objects/CameraController.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace {

// The mouse's offset from the press point, in viewport units of the main
// camera (pixels when there is none).
engine::Vector3 driveFrom(const engine::Vector3& origin) {
  const engine::Vector3 offset = engine::Input::mousePosition() - origin;
  const engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return offset;
  // Subtracting the mapped zero point removes the viewport's own offset, leaving a pure distance.
  // Across a full-screen view 1920 pixels wide, a 192-pixel drag gives 0.1, or 0.4 per frame at
  // speed 4.
  return camera->ScreenToViewportPoint(offset) - camera->ScreenToViewportPoint(engine::Vector3::zero());
}

}  // namespace

void CameraController::Update() {
  constexpr int kLeft = 0;
  constexpr int kRight = 1;
  constexpr int kMiddle = 2;
  const bool pressed[3] = {engine::Input::GetMouseButtonDown(kLeft), engine::Input::GetMouseButtonDown(kRight),
                           engine::Input::GetMouseButtonDown(kMiddle)};
  // A second button pressed during a drag moves the origin for the first one too.
  if (pressed[kLeft] || pressed[kRight] || pressed[kMiddle]) mouseOrigin = engine::Input::mousePosition();
  if (pressed[kLeft]) isRotating = true;
  if (pressed[kRight]) isPanning = true;
  if (pressed[kMiddle]) isZooming = true;
  // Tested after the presses, so a click released within one frame starts nothing.
  if (!engine::Input::GetMouseButton(kLeft)) isRotating = false;
  if (!engine::Input::GetMouseButton(kRight)) isPanning = false;
  if (!engine::Input::GetMouseButton(kMiddle)) isZooming = false;

  engine::Transform* self = transform();
  if (isRotating) {
    const engine::Vector3 drive = driveFrom(mouseOrigin);
    self->RotateAround(self->position(), self->right(), -drive.y * turnSpeed);
    // Yaw uses the world's up axis, not the camera's, which keeps the horizon level.
    self->RotateAround(self->position(), engine::Vector3::up(), drive.x * turnSpeed);
  }
  if (isPanning) {
    const engine::Vector3 drive = driveFrom(mouseOrigin);
    self->Translate(engine::Vector3{drive.x * panSpeed, drive.y * panSpeed, 0.0f}, engine::Space::Self);
  }
  if (isZooming) {
    const engine::Vector3 drive = driveFrom(mouseOrigin);
    self->Translate(self->forward() * (drive.y * zoomSpeed), engine::Space::World);
  }
}
