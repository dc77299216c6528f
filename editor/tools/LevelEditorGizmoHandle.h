#pragma once
// A part of a gizmo the pointer can enter, hover, leave and press: a move
// arrow, a rotation wheel, a scale handle or a view-cube spoke. The gizmo
// pointer tells the handle under the pointer what happens to it; a handle's
// colliders may sit on its children.

#include "engine/core/Behaviour.h"

class LevelEditorGizmoHandle : public engine::Behaviour {
 public:
  // The pointer came onto the handle this frame.
  virtual void OnMouseEnter() {}
  // The pointer is over the handle this frame (also the frame it entered).
  virtual void OnMouseOver() {}
  // The pointer left the handle, or the handle stopped being hit.
  virtual void OnMouseExit() {}
  // The left button went down over the handle.
  virtual void OnMouseDown() {}
};
