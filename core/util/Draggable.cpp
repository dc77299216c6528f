/*
 * Turns pointer presses into drags or taps: pressing fixes the grab offset, each update moves the
 * object to the pointer less that offset, and releasing restores the normal depth and reports
 * which of the two it was.
 */
#include "core/util/Draggable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

using engine::SendMessageOptions;

engine::Vector3 Draggable::pointerPoint() const {
  engine::Vector3 screen = engine::Input::mousePosition();
  screen.z = 10.0f;
  const engine::Camera* camera = engine::Camera::main();
  engine::Vector3 point = camera != nullptr ? camera->ScreenToWorldPoint(screen) : screen;
  point.z = ZWhenDragging;
  return point;
}

void Draggable::setZ(float z) {
  engine::Vector3 position = transform()->position();
  position.z = z;
  transform()->SetPosition(position);
}

void Draggable::OnMouseDown() {
  if (!IsDraggingEnabled) return;
  _isDragging = true;
  setZ(ZWhenDragging);
  // Must follow setZ: both points then lie at ZWhenDragging, the offset has no depth, and the
  // targets in Update stay in the drag plane.
  _initialMouseOffset = pointerPoint() - transform()->position();
  _draggingHasMovedPosition = false;
}

void Draggable::Update() {
  if (!_isDragging) return;
  const engine::Vector3 target = pointerPoint() - _initialMouseOffset;
  // Measured from the object's present position on every frame, so small pointer moves add up
  // until they pass 0.05.
  if ((target - transform()->position()).magnitude() > 0.05f) {
    if (!_draggingHasMovedPosition) {
      _draggingHasMovedPosition = true;
      gameObject()->SendMessage("OnDraggingStarted", SendMessageOptions::DontRequireReceiver);
    }
    transform()->SetPosition(target);
  }
  gameObject()->SendMessage("OnDraggingUpdated", SendMessageOptions::DontRequireReceiver);
}

void Draggable::OnMouseUp() {
  if (!_isDragging) return;
  _isDragging = false;
  setZ(ZNormal);
  gameObject()->SendMessage(_draggingHasMovedPosition ? "OnDraggingEnded" : "OnTapOnDragObject",
                            SendMessageOptions::DontRequireReceiver);
}
