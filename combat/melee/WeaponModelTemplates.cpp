/*
 * Builds weapon objects from code. The build functions fill a template's root object from its
 * values, and AddHitArea fits trigger areas to a weapon's voxel volume. The two template factories
 * only pair a name with a build function. HitAreaObject and PointAt are the shared pieces: they
 * work along the weapon's own axes, in lengths that are voxel counts times VoxelSize. AddHitArea
 * reads the volume's size and pivot, so the voxel model has to be in place before it is called.
 */
#include "combat/melee/WeaponModelTemplates.h"

#include <vector>

#include "combat/melee/HammerImpactMeleeArea.h"
#include "combat/melee/SwordHitArea.h"
#include "combat/melee/WeaponModel.h"
#include "core/PhysicsManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"
#include "robots/SwordBlockArea.h"
#include "ui/widgets/FollowWorldPosition.h"
#include "voxels/Volume.h"
#include "voxels/VoxelModel.h"
#include "voxels/bodyparts/ReplaceVoxelColor.h"

namespace {

void BuildVariantModel(engine::GameObject& root, const engine::TemplateValues& values) {
  const std::string model = values.GetString("model");
  if (model.empty()) return;
  // An exception from loading or instantiating ends as a warning, and the early return then skips
  // the placement and glow below.
  try {
    Cubrix::VoxelModel::Load(model).InstantiateOn(root);
  } catch (const std::exception& error) {
    engine::Debug::LogWarning("Weapon model {} could not be built: {}", model, error.what());
    return;
  }
  root.transform()->SetLocalPosition(values.GetVector3("position", engine::Vector3::zero()));
  root.transform()->SetLocalEulerAngles(values.GetVector3("rotation", engine::Vector3::zero()));
  const std::vector<double> glow = values.GetNumbers("glow");
  // Fewer than three numbers means no recolouring component at all; a fourth is ignored, since
  // alpha is fixed at 1.
  if (glow.size() >= 3) {
    auto* recolour = root.AddComponent<ReplaceVoxelColor>();
    recolour->ReplaceColorOnStart = false;
    // Old and New start equal, so a replacement run before New is changed swaps the colour for
    // itself.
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
  // The children exist before the layout is applied to their parent, and a failed load leaves them
  // as created above.
  if (const auto layout = engine::UILayout::Load("spear_crosshair", error)) {
    layout->Apply(*rect);
  } else {
    engine::Debug::LogWarning("The spear crosshair keeps its built-in look: {}", error);
  }
}

// A trigger box child of the weapon spanning [low, high] on the model's long
// (y) axis across the model's width and depth, moved by the weapon.
engine::GameObject* HitAreaObject(engine::Transform* weapon, const Cubrix::Volume& volume, float low, float high) {
  const float vs = volume.VoxelSize;
  // The volume's lowest corner lies at minus the pivot. With Pivot.x 0.5, XSize 10 and VoxelSize
  // 0.1, the box spans x from -0.5 to 0.5 and is centred on 0.
  const engine::Vector3 min = -volume.Pivot;
  const engine::Vector3 size(static_cast<float>(volume.XSize) * vs, static_cast<float>(volume.YSize) * vs,
                             static_cast<float>(volume.ZSize) * vs);
  engine::GameObject* object = engine::GameObject::Create("HitArea", weapon);
  auto* box = object->AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetCenter({min.x + size.x / 2, (low + high) / 2, min.z + size.z / 2});
  box->SetSize({size.x, high - low, size.z});
  auto* body = object->AddComponent<engine::Rigidbody>();
  // Kinematic and without gravity, the body follows its parent transform instead of falling or
  // being pushed away.
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  return object;
}

engine::Transform* PointAt(engine::Transform* parent, const char* name, const engine::Vector3& local) {
  engine::Transform* point = engine::GameObject::Create(name, parent)->transform();
  point->SetLocalPosition(local);
  return point;
}

}  // namespace

void WeaponModelTemplates::AddHitArea(WeaponModel& weapon) {
  // The model is the weapon's own volume or a child of the weapon at its
  // origin: either way the model's axes are the weapon's.
  const Cubrix::Volume* volume = weapon.GetPrimaryVolume();
  if (volume == nullptr) volume = weapon.GetComponent<Cubrix::Volume>();
  // A weapon that already has its impact area is left alone, so a repeated call does not stack a
  // second one on it.
  if (volume == nullptr || weapon.MeleeImpactArea) return;
  const float vs = volume->VoxelSize;
  const float bottom = -volume->Pivot.y;
  const float length = static_cast<float>(volume->YSize) * vs;
  const float centreX = -volume->Pivot.x + static_cast<float>(volume->XSize) * vs / 2;
  const float centreZ = -volume->Pivot.z + static_cast<float>(volume->ZSize) * vs / 2;
  engine::Transform* t = weapon.transform();
  switch (weapon.WeaponType) {
    case WeaponType::Sword:
    case WeaponType::Spear: {
      // A sword cuts with the blade above the guard; a spear stabs with its head.
      const bool spear = weapon.WeaponType == WeaponType::Spear;
      // With the pivot 0.5 above the bottom and a length of 2, a sword's area runs from 0 to 1.5,
      // while a spear's covers only 1.1 to 1.5.
      const float low = bottom + length * (spear ? 0.8f : 0.25f);
      const float high = bottom + length;
      engine::GameObject* object = HitAreaObject(t, *volume, low, high);
      auto* area = object->AddComponent<SwordHitArea>();
      area->DamageSourceType = spear ? DamageSourceType::Spear : DamageSourceType::Sword;
      area->EdgePoint1 = PointAt(object->transform(), "EdgePoint1", {centreX, low, centreZ});
      area->EdgePoint2 = PointAt(object->transform(), "EdgePoint2", {centreX, high, centreZ});
      weapon.MeleeImpactArea = area;
      // A sword parries along its blade: another blade meeting this box is a block.
      if (!spear) {
        // The block box is an object of its own, so its body can take another contact group
        // without changing the group of the cutting area.
        engine::GameObject* block = HitAreaObject(t, *volume, low, high);
        block->SetName("BlockArea");
        block->GetComponent<engine::Rigidbody>()->SetContactGroup(PhysicsManager::kRobotContactGroup);
        // The link to the hit area tells a projectile whose sword this is; BulletProjectile
        // compares that owner with its shooter.
        block->AddComponent<SwordBlockArea>()->SwordHitArea = area;
      }
      break;
    }
    case WeaponType::Hammer: {
      // The top 30 percent counts as the head: for a bottom of -0.5 and a length of 2, that is 0.9
      // to 1.5, with the impact centre at 1.2.
      const float low = bottom + length * 0.7f;
      const float high = bottom + length;
      engine::GameObject* object = HitAreaObject(t, *volume, low, high);
      auto* area = object->AddComponent<HammerImpactMeleeArea>();
      area->DamageSourceType = DamageSourceType::Hammer;
      area->TiedToHammerUpgrade = true;
      area->ImpactCenterPoint = PointAt(object->transform(), "ImpactCenter", {centreX, (low + high) / 2, centreZ});
      weapon.MeleeImpactArea = area;
      break;
    }
    case WeaponType::Shield:
      // A shield blocks with its own body part, hammers included.
      if (MechBodyPart* part = volume->GetComponent<MechBodyPart>()) {
        // SwordHitArea is not set here, and BulletProjectile takes a block area without one as
        // deflecting, whoever fired.
        auto* block = part->gameObject()->AddComponent<SwordBlockArea>();
        block->ShieldingBodyPart = part;
        block->BlockHammers = true;
        part->SetSwordBlockArea(block);
      }
      break;
    default: break;
  }
}

engine::Template WeaponModelTemplates::SpearCrossHair() {
  return engine::Template(kSpearCrossHairName, BuildSpearCrossHair);
}

engine::Template WeaponModelTemplates::VariantModel(const std::string& name) {
  return engine::Template("Weapons/" + name, BuildVariantModel);
}
