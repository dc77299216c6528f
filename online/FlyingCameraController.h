#pragma once
// The free-flying camera of photo mode (and of spectating): it takes over the
// camera it is given and flies it with the movement keys, the mouse and the
// scroll wheel, on unscaled time so it runs while the game is frozen. Also
// the shared move of the player camera to a new parent.

#include "arena/PlayerCameraMover.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "story/chapters/MoveLocalToZero.h"

class FlyingCameraController : public engine::Behaviour {
 public:
  float CursorRotationSpeedHorizontal = 2.0f;
  float CursorRotationSpeedVertical = 2.0f;
  float TiltRotationSpeed = 45.0f;
  float MoveSpeed = 6.0f;
  float SprintSpeedMultiplier = 3.0f;
  float MoveUpDownSpeed = 4.0f;
  float MinCameraTilt = -85.0f;
  float MaxCameraTilt = 85.0f;
  float MinFieldOfView = 20.0f;
  float MaxFieldOfView = 100.0f;
  float FieldOfViewMultiplier = 600.0f;

  // Reparents the camera keeping its world pose and switches its mover off;
  // with moveTime <= 0 its local pose becomes zero at once (the rotation only
  // when asked) and the callback runs last, else it glides there over
  // moveTime seconds and then runs the callback.
  static void ReparentPlayerCamera(engine::Transform* camera, engine::Transform* newParent, float moveTime,
                                   bool updateRotation, const engine::Delegate<void()>& callback) {
    if (camera == nullptr) return;
    camera->SetParent(newParent, true);
    if (auto* mover = camera->gameObject()->GetComponent<PlayerCameraMover>()) mover->SetEnabled(false);
    if (moveTime <= 0.0f) {
      camera->SetLocalPosition(engine::Vector3::zero());
      if (updateRotation) camera->SetLocalRotation(engine::Quaternion::identity());
      if (callback && callback.IsAlive()) callback();
      return;
    }
    auto* glide = camera->gameObject()->AddComponent<MoveLocalToZero>();
    if (!updateRotation) glide->DisableUpdatingRotation();
    glide->StartMoving(moveTime, callback);
  }

  // Takes the camera over at its current pose; with photo mode's transparent
  // shots on, the shot cameras are set up under it.
  void ReparentCameraToController(engine::Camera* camera);
  // Puts back what the transparent-shot tool changed (cameras' layers and
  // the hidden objects).
  void UnsetTransparentCamera();
  // Destroys the camera it took over when that camera is still its child;
  // forgets it either way.
  void DestroyParentedCamera();
  void SetCameraReference(engine::Camera* camera) { _referenceCamera = camera; }
  void MatchTransform(const engine::Transform& other) {
    transform()->SetPosition(other.position());
    transform()->SetRotation(other.rotation());
  }
  // Shows the camera it drives (nothing without one).
  void SetCameraEnabled() {
    if (engine::Camera* camera = _referenceCamera.get()) camera->gameObject()->SetActive(true);
  }
  void SetIsMovementDisabled(bool disabled) { _isMovementDisabled = disabled; }
  bool IsMovementDisabled() const { return _isMovementDisabled; }
  engine::Camera* referenceCamera() const { return _referenceCamera.get(); }
  // The camera it took over and still holds as its child, or none.
  engine::Camera* parentedCamera() const;

 protected:
  void Update() override;

 private:
  engine::Ref<engine::Camera> _referenceCamera;
  bool _isMovementDisabled = false;
  engine::Ref<engine::Transform> _cameraTransform;
};
