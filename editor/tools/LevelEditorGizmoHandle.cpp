/*
 * Swaps a handle's material for a highlight and back. TakeLook has to come first, as it picks the
 * renderer and stores its first material; without a renderer ShowLook does nothing and the other
 * two return false.
 */
#include "editor/tools/LevelEditorGizmoHandle.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

void LevelEditorGizmoHandle::TakeLook(engine::Renderer* renderer) {
  _renderer = renderer != nullptr ? renderer : GetComponentInChildren<engine::Renderer>(true);
  _originalMaterial =
      _renderer && !_renderer->sharedMaterials().empty() ? _renderer->sharedMaterials().front() : nullptr;
}

void LevelEditorGizmoHandle::ShowLook(const std::shared_ptr<engine::Material>& highlight) {
  if (_renderer && highlight != nullptr) _renderer->SetSharedMaterial(highlight);
}

bool LevelEditorGizmoHandle::ShowsLook(const engine::Material* highlight) const {
  // Compares the material object itself, so an equal-looking copy does not count.
  return _renderer && highlight != nullptr && _renderer->sharedMaterial() == highlight;
}

bool LevelEditorGizmoHandle::RestoreLook() {
  if (!_renderer || _originalMaterial == nullptr) return false;
  _renderer->SetSharedMaterial(_originalMaterial);
  return true;
}
