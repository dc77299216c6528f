#pragma once
// Camera flights between robots and onlookers (spectating, mind transfers).
//
// What is here so far: the shared move of the player camera to a new parent;
// the flights themselves come with the online-play code.

#include "arena/PlayerCameraMover.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "story/MoveLocalToZero.h"

class FlyingCameraController {
 public:
  // Reparents the camera keeping its world pose and switches its mover off;
  // with moveTime <= 0 its local pose becomes zero at once (the rotation only
  // when asked; the callback is not run then), else it glides there over
  // moveTime seconds and then runs the callback.
  static void ReparentPlayerCamera(engine::Transform* camera, engine::Transform* newParent, float moveTime,
                                   bool updateRotation, const engine::Delegate<void()>& callback) {
    if (camera == nullptr) return;
    camera->SetParent(newParent, true);
    if (auto* mover = camera->gameObject()->GetComponent<PlayerCameraMover>()) mover->SetEnabled(false);
    if (moveTime <= 0.0f) {
      camera->SetLocalPosition(engine::Vector3::zero());
      if (updateRotation) camera->SetLocalRotation(engine::Quaternion::identity());
      return;
    }
    auto* glide = camera->gameObject()->AddComponent<MoveLocalToZero>();
    glide->DisableRotation = !updateRotation;
    glide->StartMoving(moveTime, callback);
  }
};
