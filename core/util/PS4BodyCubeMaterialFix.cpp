/*
 * Awake looks up the renderer if none was assigned, then scales its materials only when the build
 * checks pass.
 */
#include "core/util/PS4BodyCubeMaterialFix.h"

#include "core/GameVersionManager.h"
#include "engine/core/GameObject.h"

void PS4BodyCubeMaterialFix::Awake() {
  if (!renderer) renderer = GetComponent<engine::MeshRenderer>();
  if (GameVersionManager::IsPS4Build() && !GameVersionManager::IsEngineEditor()) ApplyFix();
}

void PS4BodyCubeMaterialFix::ApplyFix() {
  if (renderer) ScaleDeformation(*renderer, 0.1f);
}

// Works on the current value, so calls add up: two with 0.1 take 1.0 to 0.01.
void PS4BodyCubeMaterialFix::ScaleDeformation(const engine::Renderer& renderer, float factor) {
  for (const auto& material : renderer.sharedMaterials())
    if (material && material->HasProperty(DeformationIntensity))
      material->SetFloat(DeformationIntensity, material->GetFloat(DeformationIntensity) * factor);
}
