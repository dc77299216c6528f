#pragma once
// Gives a placed object's inner part the material that goes with the outer
// material the level maker chose: the outer material is recognised by its
// main texture, and the inner part takes the paired inner material.

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "levels/objects/ObjectPlacedInLevel.h"

class InnerMaterialSwapper : public engine::Behaviour, public IOnMaterialChanged {
 public:
  std::vector<std::shared_ptr<engine::Material>> OuterMaterials;
  std::vector<std::shared_ptr<engine::Material>> InnerMaterials;
  engine::Ref<engine::MeshRenderer> InnerObject;

  void OnMaterialChanged() override;
};
