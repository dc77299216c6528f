#include "combat/melee/WeaponModelTemplates.h"

#include <vector>

#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"
#include "ui/FollowWorldTransform.h"
#include "voxels/VoxelModel.h"
#include "voxels/bodyparts/ReplaceVoxelColor.h"

namespace {

void BuildVariantModel(engine::GameObject& root, const engine::TemplateValues& values) {
  const std::string model = values.GetString("model");
  if (model.empty()) return;
  try {
    Cubrix::VoxelModel::Load(model).InstantiateOn(root);
  } catch (const std::exception& error) {
    engine::Debug::LogWarning("Weapon model {} could not be built: {}", model, error.what());
    return;
  }
  root.transform()->SetLocalPosition(values.GetVector3("position", engine::Vector3::zero()));
  root.transform()->SetLocalEulerAngles(values.GetVector3("rotation", engine::Vector3::zero()));
  const std::vector<double> glow = values.GetNumbers("glow");
  if (glow.size() >= 3) {
    auto* recolour = root.AddComponent<ReplaceVoxelColor>();
    recolour->ReplaceColorOnStart = false;
    recolour->Old =
        engine::Color(static_cast<float>(glow[0]), static_cast<float>(glow[1]), static_cast<float>(glow[2]), 1.0f);
    recolour->New = recolour->Old;
  }
}

void BuildSpearCrossHair(engine::GameObject& root, const engine::TemplateValues&) {
  auto* rect = root.AddComponent<engine::RectTransform>();
  for (const char* name : {"Ring", "Dot"}) {
    engine::RectTransform* child = engine::RectTransform::Create(name, rect);
    child->gameObject()->AddComponent<engine::Image>()->SetRaycastTarget(false);
  }
  root.AddComponent<FollowWorldTransform>();
  std::string error;
  if (const auto layout = engine::UILayout::Load("spear_crosshair", error)) {
    layout->Apply(*rect);
  } else {
    engine::Debug::LogWarning("The spear crosshair keeps its built-in look: {}", error);
  }
}

}  // namespace

engine::Template WeaponModelTemplates::SpearCrossHair() {
  return engine::Template(kSpearCrossHairName, BuildSpearCrossHair);
}

engine::Template WeaponModelTemplates::VariantModel(const std::string& name) {
  return engine::Template("Weapons/" + name, BuildVariantModel);
}
