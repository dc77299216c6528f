#pragma once
// A free-look camera for scenes: hold the left mouse button to turn, the
// right one to pan and the middle one to move along the view. Each keeps
// moving at a rate set by how far the mouse has gone from where the button
// was pressed, without regard to frame time.

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

class CameraController : public engine::Behaviour {
 public:
  float turnSpeed = 4.0f;
  float panSpeed = 4.0f;
  float zoomSpeed = 4.0f;
  engine::Vector3 mouseOrigin;
  bool isRotating = false;
  bool isPanning = false;
  bool isZooming = false;

 protected:
  void Update() override;
};
