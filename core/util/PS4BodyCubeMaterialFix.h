#pragma once
// Softens the voxel deformation of body-cube materials on PlayStation 4
// builds (outside the engine's editor); every other build leaves them alone.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

class PS4BodyCubeMaterialFix : public engine::Behaviour {
 public:
  static constexpr const char* DeformationIntensity = "_deform";
  engine::Ref<engine::MeshRenderer> renderer;

  // Multiplies "_deform" of every shared material that has it by 0.1.
  void ApplyFix();
  // Multiplies "_deform" of every shared material of the renderer that has it by `factor`.
  static void ScaleDeformation(const engine::Renderer& renderer, float factor);

 protected:
  void Awake() override;
};
