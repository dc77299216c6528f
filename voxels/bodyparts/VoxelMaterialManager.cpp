/*
 * Holds the eye colour and death flash settings, drives the pulsing glow of shared materials and
 * lends out material copies. Update advances every pulse by the frame's time. Copies are pooled
 * per original material: a caller takes one, then hands it back with the same original so that
 * later requests for it can reuse it.
 */
#include "voxels/bodyparts/VoxelMaterialManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/TemplateColor.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"

engine::Template VoxelMaterialManager::MakeTemplate() {
  return engine::Template("VoxelMaterialManager", [](engine::GameObject& root, const engine::TemplateValues& v) {
    auto* materials = root.AddComponent<VoxelMaterialManager>();
    // The component's own value is the fallback, so a template that lacks a key keeps the default.
    materials->EyeDeathFlashTimeUp = v.GetFloat("EyeDeathFlashTimeUp", materials->EyeDeathFlashTimeUp);
    materials->EyeDeathFlashTimeTotal = v.GetFloat("EyeDeathFlashTimeTotal", materials->EyeDeathFlashTimeTotal);
    materials->EyeDeathFlashGlowIntensityUp =
        v.GetFloat("EyeDeathFlashGlowIntensityUp", materials->EyeDeathFlashGlowIntensityUp);
    materials->EyeDeathFlashGlowIntensityDown =
        v.GetFloat("EyeDeathFlashGlowIntensityDown", materials->EyeDeathFlashGlowIntensityDown);
    materials->EyeDeathColor = engine::TemplateColor(v, "EyeDeathColor", materials->EyeDeathColor);
    materials->PlayerEyeColor = engine::TemplateColor(v, "PlayerEyeColor", materials->PlayerEyeColor);
    materials->EnemyEyeColor = engine::TemplateColor(v, "EnemyEyeColor", materials->EnemyEyeColor);
  });
}

void VoxelMaterialGlowPulse::UpdateGlowValue() {
  const float deltaTime = engine::Time::deltaTime();
  // Direction is 1 or -1, so a full sweep between 0 and 1 takes PulseDuration; overshoot is cut
  // off at either end before turning round.
  _pulseValue += deltaTime * static_cast<float>(_pulseDirection) / PulseDuration;
  if (_pulseValue > 1.0f) {
    _pulseValue = 1.0f;
    _pulseDirection = -1;
  } else if (_pulseValue < 0.0f) {
    _pulseValue = 0.0f;
    _pulseDirection = 1;
  }
  // Blends linearly: at a pulse value of 0.25, a quarter of GlowIntensity1 is added to three
  // quarters of GlowIntensity2.
  if (SharedMaterial)
    SharedMaterial->SetFloat("_GlowAmount", _pulseValue * GlowIntensity1 + GlowIntensity2 * (1.0f - _pulseValue));
}

std::shared_ptr<engine::Material> VoxelMaterialManager::GetCachedCopyOfMaterial(
    const std::shared_ptr<engine::Material>& material) {
  if (!material) return nullptr;
  auto found = _reusableCopiesOfMaterial.find(material);
  // Clones only when no spare copy is waiting. A reused copy keeps whatever properties its last
  // user set, as nothing here restores them.
  if (found == _reusableCopiesOfMaterial.end() || found->second.empty()) return material->Clone();
  std::shared_ptr<engine::Material> copy = std::move(found->second.back());
  found->second.pop_back();
  return copy;
}

void VoxelMaterialManager::PutMaterialBackIntoObjectPool(const std::shared_ptr<engine::Material>& originalMaterial,
                                                         const std::shared_ptr<engine::Material>& copiedMaterial) {
  if (!originalMaterial || !copiedMaterial) return;
  // Duplicates are not checked, so hand each copy back once and stop using it.
  _reusableCopiesOfMaterial[originalMaterial].push_back(copiedMaterial);
}

void VoxelMaterialManager::Update() {
  for (VoxelMaterialGlowPulse& pulse : PulsingMaterials) pulse.UpdateGlowValue();
}
