#pragma once
// The scene's voxel material settings: eye colours and the eye death flash,
// the glow materials that pulse every frame, and a pool of material copies
// (per original material) so repeated glow animations create no materials.
#include <map>
#include <memory>
#include <vector>

#include "core/Singleton.h"
#include "engine/core/Template.h"
#include "engine/math/Color.h"

namespace engine {
class Material;
}

// One shared material whose "_GlowAmount" pulses between two intensities.
struct VoxelMaterialGlowPulse {
  std::shared_ptr<engine::Material> SharedMaterial;
  float GlowIntensity1 = 1.0f;
  float GlowIntensity2 = 0.0f;
  float PulseDuration = 1.0f;
  float _pulseValue = 0.0f;
  int _pulseDirection = 1;

  // Advances by the frame's delta time and writes the material's glow.
  void UpdateGlowValue();
};

class VoxelMaterialManager : public Singleton<VoxelMaterialManager> {
 public:
  float EyeDeathFlashTimeUp = 0.2f;
  float EyeDeathFlashTimeTotal = 1.0f;
  float EyeDeathFlashGlowIntensityUp = 20.0f;
  float EyeDeathFlashGlowIntensityDown = 10.0f;
  engine::Color EyeDeathColor;
  engine::Color PlayerEyeColor;
  engine::Color EnemyEyeColor;
  std::vector<VoxelMaterialGlowPulse> PulsingMaterials;

  // The scene's manager with the eye colours and flash of
  // data/templates/VoxelMaterialManager.json.
  static engine::Template MakeTemplate();

  // The copy of `material` given back last, taken out of the pool; a new copy when there is none.
  std::shared_ptr<engine::Material> GetCachedCopyOfMaterial(const std::shared_ptr<engine::Material>& material);
  void PutMaterialBackIntoObjectPool(const std::shared_ptr<engine::Material>& originalMaterial,
                                     const std::shared_ptr<engine::Material>& copiedMaterial);

 protected:
  void Start() override { _reusableCopiesOfMaterial.clear(); }
  void Update() override;

 private:
  std::map<std::shared_ptr<engine::Material>, std::vector<std::shared_ptr<engine::Material>>> _reusableCopiesOfMaterial;
};
