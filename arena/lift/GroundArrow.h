#pragma once
// One arrow on the floor: a renderer that shows a lit or an unlit material.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

class GroundArrow : public engine::Behaviour {
 public:
  std::shared_ptr<engine::Material> ActiveMaterial;
  std::shared_ptr<engine::Material> NotActiveMaterial;
  engine::Ref<engine::Renderer> ArrowRenderer;

  void SetActiveMaterial(bool isActive) {
    if (engine::Renderer* arrow = ArrowRenderer.get())
      arrow->SetSharedMaterial(isActive ? ActiveMaterial : NotActiveMaterial);
  }
};
