#pragma once
// A camera's projection onto the screen held still for many points: what
// Camera::WorldToScreenPoint answers, with the camera's pose, lens and pixel
// rectangle read once when it is made instead of once a point (a band drawn
// over a big level projects thousands of objects). It answers for the camera
// as it stood when made.

#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;

class ScreenProjection {
 public:
  explicit ScreenProjection(const Camera& camera);

  Vector3 WorldToScreenPoint(const Vector3& position) const;

 private:
  Quaternion _inverseRotation;
  Vector3 _position;
  Rect _pixels;
  float _aspect = 1.0f;
  bool _orthographic = false;
  float _orthographicSize = 1.0f;
  float _tan = 1.0f;  // of half the vertical field of view
};

}  // namespace engine
