#pragma once
// Hands its four state materials to every body part below it that carries no
// material override of its own.
#include <memory>

#include "engine/core/Behaviour.h"

namespace engine {
class Material;
}

class OverrideBodyPartMaterials : public engine::Behaviour {
 public:
  std::shared_ptr<engine::Material> NotTakingDamage;
  std::shared_ptr<engine::Material> TakingDamage;
  std::shared_ptr<engine::Material> Speaking;
  std::shared_ptr<engine::Material> Dead;

  void SwapMaterials();

 protected:
  void Start() override { SwapMaterials(); }
};
