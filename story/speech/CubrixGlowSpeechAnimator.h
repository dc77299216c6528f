#pragma once
// A voxel model that glows with its speaker's voice. On start the volume gets
// a copy of the shared glow material of its own, so each speaker's model
// glows apart from the others that use that material.

#include <memory>

#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "story/speech/ISpeechAnimator.h"
#include "voxels/Volume.h"

class CubrixGlowSpeechAnimator : public ISpeechAnimator {
 public:
  float GlowMultiplier = 1.0f;
  std::shared_ptr<const engine::Material> GlobalGlowMaterial;
  engine::Ref<Cubrix::Volume> SwapMaterialForVolume;

  // "_GlowAmount" of the copy becomes GlowMultiplier x intensity; nothing before start.
  void SetIntensity(float intensity) override;
  const engine::Material* GetMaterialCopy() const { return _materialCopy.get(); }

 protected:
  void Start() override;

 private:
  std::shared_ptr<engine::Material> _materialCopy;
};
