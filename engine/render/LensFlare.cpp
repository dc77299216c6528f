#include "engine/render/LensFlare.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace engine {

Camera* LensFlareBatch::flareCamera() {
  if (!_flareCamera) {
    Camera* own = GetComponent<Camera>();
    _flareCamera = own != nullptr ? own : gameObject()->AddComponent<Camera>();
    // It draws only the flares, over what the followed camera drew.
    _flareCamera->SetClearFlags(CameraClearFlags::Nothing);
    _flareCamera->SetCullingMask(0);
  }
  return _flareCamera.get();
}

void LensFlareBatch::SetCameraToFollow(Camera* camera) {
  _followed = camera;
  if (camera == nullptr) return;
  Camera* own = flareCamera();
  own->SetRect(camera->rect());
  own->SetDepth(camera->depth() + 1.0f);
}

void LensFlareBatch::LateUpdate() {
  const Camera* followed = _followed.get();
  if (followed == nullptr) return;
  Camera* own = flareCamera();
  own->transform()->SetPositionAndRotation(followed->transform()->position(), followed->transform()->rotation());
  own->SetFieldOfView(followed->fieldOfView());
}

}  // namespace engine
