#pragma once
// An object with a pointer collider that the pointer drags in a plane of
// constant depth in front of the main camera. Tells every component of its
// object "OnDraggingStarted" (first real move), "OnDraggingUpdated" (every
// dragging frame), "OnDraggingEnded" (released after moving) or
// "OnTapOnDragObject" (released without moving). The pointer reaches it
// through OnMouseDown and OnMouseUp.

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

class Draggable : public engine::Behaviour {
 public:
  bool IsDraggingEnabled = true;
  float ZWhenDragging = -1.0f;
  float ZNormal = 0.0f;

  void OnMouseDown();
  void OnMouseUp();
  bool IsDragging() const { return _isDragging; }

 protected:
  void Update() override;

 private:
  engine::Vector3 pointerPoint() const;
  void setZ(float z);

  bool _isDragging = false;
  bool _draggingHasMovedPosition = false;
  engine::Vector3 _initialMouseOffset;
};
