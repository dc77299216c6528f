#pragma once
// A part of a gizmo the pointer can enter, hover, leave and press: a move
// arrow, a rotation wheel, a scale handle or a view-cube spoke. The gizmo
// pointer tells the handle under the pointer what happens to it; a handle's
// colliders may sit on its children. A handle keeps its renderer's own
// material to show again after a highlight.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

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

 protected:
  // Keeps the renderer (none given: the first at or below the handle) and its material.
  void TakeLook(engine::Renderer* renderer = nullptr);
  bool HasRenderer() const { return static_cast<bool>(_renderer); }
  // Shows the highlight in place of the handle's own material.
  void ShowLook(const std::shared_ptr<engine::Material>& highlight);
  bool ShowsLook(const engine::Material* highlight) const;
  // Puts the handle's own material back; false without a renderer or a material.
  bool RestoreLook();

 private:
  std::shared_ptr<engine::Material> _originalMaterial;
  engine::Ref<engine::Renderer> _renderer;
};
