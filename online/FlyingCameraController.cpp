/*
 * Takes over a camera by making it a child at zero local pose, then moves its own transform so
 * that the camera follows. Update reads the input each frame: first the position, then pitch, yaw
 * and roll in one write, then the field of view. Two references are kept: the taken-over
 * transform, used to find or destroy the child, and the reference camera, which gets the zoom and
 * can be replaced separately.
 */
#include "online/FlyingCameraController.h"

#include <algorithm>
#include <cmath>

#include "core/TimeManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "input/InputManager.h"
#include "ui/photo/PhotoManager.h"
#include "ui/photo/TransparentShots.h"
#include "ui/settings/SettingsManager.h"

void FlyingCameraController::ReparentCameraToController(engine::Camera* camera) {
  if (camera == nullptr) return;
  gameObject()->SetActive(true);
  // The controller must stand at the camera's pose before the reparenting below zeroes the
  // camera's local pose; otherwise the view would jump to wherever the controller was.
  transform()->SetPosition(camera->transform()->position());
  transform()->SetRotation(camera->transform()->rotation());
  _referenceCamera = camera;
  if (const PhotoManager* photo = PhotoManager::Instance(); photo != nullptr && photo->UseTransparentScreenshotter) {
    if (TransparentScreenshotter* shots = GetComponent<TransparentScreenshotter>()) shots->MatchCamera(camera);
  }
  ReparentPlayerCamera(camera->transform(), transform(), 0.0f, true, {});
  _cameraTransform = camera->transform();
}

void FlyingCameraController::UnsetTransparentCamera() {
  if (TransparentScreenshotter* shots = GetComponent<TransparentScreenshotter>()) shots->FinishedWithPhotoMode();
}

engine::Camera* FlyingCameraController::parentedCamera() const {
  engine::Transform* held = _cameraTransform.get();
  return held != nullptr && held->parent() == transform() ? held->GetComponent<engine::Camera>() : nullptr;
}

void FlyingCameraController::DestroyParentedCamera() {
  // A camera that has since been given another parent belongs to someone else and is left alone.
  if (engine::Transform* held = _cameraTransform.get(); held != nullptr && held->parent() == transform())
    engine::Destroy(held->gameObject());
  _cameraTransform = nullptr;
}

void FlyingCameraController::Update() {
  const TimeManager* time = TimeManager::Instance();
  // A paused game stops the flight except in photo mode, where flying during the pause is the
  // point.
  if (time != nullptr && time->IsGamePaused() && !PhotoManager::IsInPhotoMode()) return;
  const InputManager* input = InputManager::Instance();
  if (_isMovementDisabled || (input != nullptr && input->IsCursorEnabled())) return;
  using engine::Input;
  using engine::KeyCode;
  const float dt = engine::Time::unscaledDeltaTime();
  const float speed = Input::GetKey(KeyCode::LeftShift) ? SprintSpeedMultiplier : 1.0f;
  const float strafe = (Input::GetKey(KeyCode::D) ? 1.0f : 0.0f) - (Input::GetKey(KeyCode::A) ? 1.0f : 0.0f);
  const float forward = (Input::GetKey(KeyCode::W) ? 1.0f : 0.0f) - (Input::GetKey(KeyCode::S) ? 1.0f : 0.0f);
  engine::Vector3 direction = transform()->forward() * forward + transform()->right() * strafe;
  // Opposite keys cancel to a zero vector, which has no direction to normalize. Normalizing keeps
  // diagonals from being faster: W with D has length 1.41 before it and 1 after.
  if (direction.magnitude() > 0.00001f) {
    direction = direction.normalized();
    transform()->SetPosition(transform()->position() + direction * (MoveSpeed * dt * speed));
  }
  if (Input::GetKey(KeyCode::Space)) {
    transform()->SetPosition(transform()->position() + engine::Vector3::up() * (MoveUpDownSpeed * dt * speed));
  } else if (Input::GetKey(KeyCode::LeftControl)) {
    transform()->SetPosition(transform()->position() - engine::Vector3::up() * (MoveUpDownSpeed * dt * speed));
  }
  float roll = 0.0f;
  if (Input::GetKey(KeyCode::E)) roll += TiltRotationSpeed * dt;
  if (Input::GetKey(KeyCode::Q)) roll -= TiltRotationSpeed * dt;
  const SettingsManager* settings = SettingsManager::Instance();
  const float sensitivity = settings != nullptr ? settings->GetMouseSensitivity() : 1.0f;
  const bool invert = settings != nullptr && settings->GetInvertMouse();
  const engine::Vector2 mouse = Input::mousePositionDelta();
  // Mouse movement is already a per-frame amount, so it is not scaled by dt. With sensitivity 1
  // and a vertical delta of 10 this gives -1, which the default rotation speed of 2 turns into -2
  // degrees of pitch.
  float pitchInput = sensitivity * -mouse.y * 0.1f;
  if (invert) pitchInput = -pitchInput;
  const float yawInput = sensitivity * mouse.x * 0.1f;
  engine::Vector3 angles = transform()->localEulerAngles();
  float pitch = angles.x + pitchInput * CursorRotationSpeedVertical;
  // Euler angles can come back as 0 to 360. A slight upward tilt read as 350 has to become -10
  // first, or the clamp would throw it to the maximum of 85.
  if (pitch > 180.0f) pitch -= 360.0f;
  if (pitch < -180.0f) pitch += 360.0f;
  pitch = std::clamp(pitch, MinCameraTilt, MaxCameraTilt);
  transform()->SetLocalEulerAngles({pitch, angles.y + yawInput * CursorRotationSpeedHorizontal, angles.z + roll});
  const float wheel = Input::mouseScrollDelta().y;
  if (_referenceCamera && wheel != 0.0f) {
    // The fixed step serves as a constant factor here, so zoom per wheel unit does not vary with
    // frame rate: a step of 0.02 s gives 600 * 0.02 = 12 degrees.
    _referenceCamera->SetFieldOfView(
        std::clamp(_referenceCamera->fieldOfView() + wheel * FieldOfViewMultiplier * engine::Time::fixedDeltaTime(),
                   MinFieldOfView, MaxFieldOfView));
  }
}
