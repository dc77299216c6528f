/*
 * Builds a live robot body from a JSON layout. Assemble first makes the root with its model
 * component and upper-body animator, then the bones, then the parts, weapons and points that hang
 * from them, and last sets the references, rebinds the animators and joins the parts, which need
 * the finished tree. Its lambdas share one map of bones, so a bone must be made before it is
 * named. Layout errors found here go through StoredBodies::Fail, and a half-built root is
 * destroyed before the exception leaves. GetTemplate gives Assemble to StoredBodies as the builder
 * of the stored body.
 */
#include "robots/HumanoidModel.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "arena/JetpackVFX.h"
#include "combat/melee/EffectTemplates.h"
#include "combat/melee/WeaponModel.h"
#include "combat/melee/WeaponModelTemplates.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "robots/CharacterModel.h"
#include "robots/MechLegsAnimator.h"
#include "robots/RaptorCharacterModel.h"
#include "robots/StoredBodies.h"
#include "robots/UpperBodyAnimator.h"
#include "voxels/Volume.h"
#include "voxels/VoxelModel.h"
#include "voxels/bodyparts/MechBodyPart.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using nlohmann::json;

namespace {

// Matches a layout's PartType by exact, case-sensitive spelling, so "torso" is not found and
// Assemble rejects it. The keys are views of string literals, which live as long as the program.
const std::map<std::string_view, MechBodyPartType>& PartTypes() {
  static const std::map<std::string_view, MechBodyPartType> types = {{"Torso", MechBodyPartType::Torso},
                                                                     {"RightArm", MechBodyPartType::RightArm},
                                                                     {"LeftArm", MechBodyPartType::LeftArm},
                                                                     {"RightLeg", MechBodyPartType::RightLeg},
                                                                     {"LeftLeg", MechBodyPartType::LeftLeg},
                                                                     {"Head", MechBodyPartType::Head},
                                                                     {"Spine", MechBodyPartType::Spine},
                                                                     {"Weapon", MechBodyPartType::Weapon},
                                                                     {"Shield", MechBodyPartType::Shield},
                                                                     {"ShoulderPadL", MechBodyPartType::ShoulderPadL},
                                                                     {"ShoulderPadR", MechBodyPartType::ShoulderPadR},
                                                                     {"Tail", MechBodyPartType::Tail}};
  return types;
}

const std::map<std::string_view, WeaponType>& WeaponTypes() {
  static const std::map<std::string_view, WeaponType> types = {
      {"Sword", WeaponType::Sword}, {"Bow", WeaponType::Bow},       {"Hammer", WeaponType::Hammer},
      {"Spear", WeaponType::Spear}, {"Shield", WeaponType::Shield}, {"Grenade", WeaponType::Grenade}};
  return types;
}

// Anything but a four-element array gives all zeros instead of an error: [1, 0, 0] becomes (0, 0,
// 0, 0), not an opaque red.
Color ReadColor(const json& node) {
  if (!node.is_array() || node.size() != 4) return Color(0, 0, 0, 0);
  return Color(node[0].get<float>(), node[1].get<float>(), node[2].get<float>(), node[3].get<float>());
}

}  // namespace

GameObject* HumanoidModel::Assemble(const std::string& layoutPath, Transform* parent) {
  const std::optional<std::string> text = engine::Resources::TryLoadText(layoutPath);
  if (!text) StoredBodies::Fail(layoutPath, "missing");
  // With exceptions turned off, broken JSON parses to a discarded value, which is not an object,
  // so a syntax error and a well-formed file holding, say, an array end in the same failure.
  const json layout = json::parse(*text, nullptr, false);
  if (!layout.is_object()) StoredBodies::Fail(layoutPath, "not a JSON object");

  GameObject* root = GameObject::Create(layout.value("Name", std::string("HumanoidRobot")), parent);
  root->transform()->SetLocalPosition(Vector3::zero());
  try {
    // A raptor's model also kicks with its tail (the bone "Tail").
    const bool raptor = layout.value("ModelClass", std::string()) == "Raptor";
    CharacterModel* model = raptor ? root->AddComponent<RaptorCharacterModel>() : root->AddComponent<CharacterModel>();
    const auto upperController = engine::AnimationLibrary::LoadController(layout.value("UpperController", ""));
    auto* upper = root->AddComponent<engine::Animator>(upperController);
    model->UpperAnimator = upper;
    root->AddComponent<UpperBodyAnimator>()->OwnerModel = model;

    std::map<std::string, Transform*, std::less<>> bones;
    // An empty name means the root, so a bone, part, weapon or point that names no bone hangs
    // directly from it.
    const auto boneNamed = [&](const std::string& name) -> Transform* {
      if (name.empty()) return root->transform();
      const auto it = bones.find(name);
      if (it == bones.end()) StoredBodies::Fail(layoutPath, "unknown bone \"" + name + "\"");
      return it->second;
    };
    const auto place = [](GameObject* object, Transform* under, const Vector3& at) {
      object->transform()->SetParent(under, false);
      object->transform()->SetLocalPosition(at);
    };

    // Parents have to be listed before their children: a bone "Hand" that comes ahead of its
    // parent "Arm" in the array fails as naming an unknown bone.
    for (const json& bone : layout.value("Bones", json::array())) {
      const std::string name = bone.value("Name", "");
      if (name.empty() || bones.count(name) != 0)
        StoredBodies::Fail(layoutPath, "a bone without a name or named twice");
      GameObject* object = GameObject::Create(name);
      place(object, boneNamed(bone.value("Parent", "")), StoredBodies::ReadVector(bone, "Position"));
      // Entered only after it is placed, so a bone that names itself as parent fails as unknown
      // rather than forming a loop.
      bones.emplace(name, object->transform());
    }

    std::vector<MechBodyPart*> parts;
    // A part sits on its bone, or, given a holder, at the holder's own place.
    const auto makePart = [&](const json& entry, Transform* holder) -> GameObject* {
      const Cubrix::VoxelModel voxels = Cubrix::VoxelModel::Load(entry.value("Model", ""));
      Cubrix::Volume* volume = voxels.Instantiate();
      GameObject* object = volume->gameObject();
      // With a holder, the entry's Bone and Position were already spent on the holder. For a
      // Position of (0, 1, 0) and no rotation, applying it again would put the voxels at height 2
      // above the bone instead of 1.
      if (holder != nullptr)
        place(object, holder, Vector3::zero());
      else
        place(object, boneNamed(entry.value("Bone", "")), StoredBodies::ReadVector(entry, "Position"));
      // PartType is optional: without it the voxels are placed but do not become a body part, so
      // they get no joints and cannot be the torso.
      const std::string type = entry.value("PartType", "");
      if (!type.empty()) {
        const auto found = PartTypes().find(type);
        if (found == PartTypes().end()) StoredBodies::Fail(layoutPath, "unknown part type \"" + type + "\"");
        // Trigger and collision mode come from the layout, not the entry, so all parts of a body
        // share them; without the keys they are triggers in convex mesh mode.
        parts.push_back(StoredBodies::MakeBodyPart(
            *volume, found->second, layout.value("PartCollisionTrigger", true),
            static_cast<Cubrix::CollisionMode>(
                layout.value("PartCollisionMode", static_cast<int>(Cubrix::CollisionMode::MeshColliderConvex)))));
      }
      return object;
    };
    for (const json& entry : layout.value("Parts", json::array())) makePart(entry, nullptr);
    for (const json& entry : layout.value("Weapons", json::array())) {
      // Unlike PartType, the weapon type is required: an absent one reads as an empty string,
      // which is not in the table.
      const std::string type = entry.value("WeaponType", "");
      const auto found = WeaponTypes().find(type);
      if (found == WeaponTypes().end()) StoredBodies::Fail(layoutPath, "unknown weapon type \"" + type + "\"");
      // The weapon's object sits in its hand and carries the hit area; its voxel
      // model is a child of it, the piece that falls off when the weapon is
      // dropped and that a fire or EMP variant takes the place of.
      GameObject* object = GameObject::Create(type);
      place(object, boneNamed(entry.value("Bone", "")), StoredBodies::ReadVector(entry, "Position"));
      // How the weapon sits in its hand (degrees about the hand's axes).
      object->transform()->SetLocalEulerAngles(StoredBodies::ReadVector(entry, "Rotation"));
      GameObject* voxelModel = makePart(entry, object->transform());
      auto* weapon = object->AddComponent<WeaponModel>();
      weapon->WeaponType = found->second;
      weapon->PartsToDrop.emplace_back(voxelModel->transform());
      WeaponModelTemplates::AddHitArea(*weapon);
      model->WeaponModels.emplace_back(weapon);
    }

    // Each name leads to the address of a model field, so the loop can fill it without a branch
    // per point. A point the layout leaves out keeps the field's initial value; for a name listed
    // twice the later one stays.
    const std::map<std::string_view, engine::Ref<Transform>*> points = {
        {"MouthSpawnPoint", &model->MouthSpawnPoint},
        {"ChestSpawnPoint", &model->ChestSpawnPoint},
        {"BombSpawnPoint", &model->BombSpawnPoint},
        {"SummonAllySpawnPoint", &model->SummonAllySpawnPoint},
        {"RiderContainer", &model->RiderContainer},
        {"HeadTopAttachPoint", &model->HeadTopAttachPoint},
        {"ShockwaveSpawnPoint", &model->ShockwaveSpawnPoint},
        {"ArrowHolder", &model->ArrowHolder},
        {"CenterOfChestOverride", &model->CenterOfChestOverride}};
    for (const json& entry : layout.value("Points", json::array())) {
      const std::string name = entry.value("Name", "");
      const auto found = points.find(name);
      if (found == points.end()) StoredBodies::Fail(layoutPath, "unknown point \"" + name + "\"");
      GameObject* object = GameObject::Create(name);
      place(object, boneNamed(entry.value("Bone", "")), StoredBodies::ReadVector(entry, "Position"));
      *found->second = object->transform();
    }

    if (const auto floor = layout.find("FloorCollider"); floor != layout.end()) {
      GameObject* object = GameObject::Create("FloorCollider");
      place(object, root->transform(), StoredBodies::ReadVector(*floor, "Position"));
      object->AddComponent<engine::SphereCollider>()->SetRadius(floor->value("Radius", 0.5f));
      model->FloorCollider = object;
    }

    // The jetpack: flames on a bone that the robot's jet switches on and off,
    // and where a dash's burst starts. A body without one dashes with only a
    // sound.
    if (const auto jet = layout.find("Jetpack"); jet != layout.end()) {
      GameObject* object = GameObject::Create("Jetpack");
      place(object, boneNamed(jet->value("Bone", "")), StoredBodies::ReadVector(*jet, "Position"));
      auto* vfx = object->AddComponent<JetpackVFX>();
      vfx->DisableVFXForEnemies = jet->value("DisableVFXForEnemies", false);
      for (const json& flame : jet->value("Flames", json::array())) {
        const std::string effectName = flame.value("Effect", "");
        const engine::Template effect = EffectTemplates::Resolve(effectName);
        if (!effect.valid()) StoredBodies::Fail(layoutPath, "a jetpack flame without an effect");
        GameObject* flameObject = engine::Instantiate(effect, object->transform());
        flameObject->transform()->SetLocalPosition(StoredBodies::ReadVector(flame, "Position"));
        flameObject->transform()->SetLocalEulerAngles(StoredBodies::ReadVector(flame, "Rotation"));
        // A flame whose instance yields no particle system stays in the body but is not entered in
        // the jetpack's list.
        if (auto* particles = flameObject->GetComponent<engine::ParticleSystem>())
          vfx->ParticleSystems.emplace_back(particles);
      }
      model->JetpackVFX = vfx;
    }

    // Hips, Spine, Torso, both lower legs and Legs are compulsory bones: a layout lacking one
    // fails here, even when all its parts could be placed.
    model->HipsTransform = boneNamed("Hips");
    model->SpineTransform = boneNamed("Spine");
    model->TorsoTransform = boneNamed("Torso");
    model->LowerLegRight = boneNamed("LowerLegR");
    model->LowerLegLeft = boneNamed("LowerLegL");
    Transform* legs = boneNamed("Legs");
    model->LegsTransform = legs;
    model->LegsAnimator = legs->gameObject()->AddComponent<engine::Animator>(
        engine::AnimationLibrary::LoadController(layout.value("LegsController", "")));
    legs->gameObject()->AddComponent<MechLegsAnimator>()->OwnerModel = model;
    // With several torso parts the last one wins; with none the reference is not set here.
    for (MechBodyPart* part : parts)
      if (part->PartType == MechBodyPartType::Torso) model->TorsoBodyPart = part;
    // The cast holds because the same flag chose the component's class above. Only a raptor needs
    // a "Tail" bone.
    if (raptor) static_cast<RaptorCharacterModel*>(model)->TailKickProbeParent = boneNamed("Tail");

    // An absent colour keeps the model's own default, while a present but malformed one overwrites
    // it with all zeros.
    if (const auto c = layout.find("PatternColor"); c != layout.end()) model->PatternColor = ReadColor(*c);
    if (const auto c = layout.find("SecondPatternColor"); c != layout.end()) model->SecondPatternColor = ReadColor(*c);
    if (const auto c = layout.find("DefaultPatternOverrideColor"); c != layout.end())
      model->DefaultPatternOverrideColor = ReadColor(*c);
    for (const json& c : layout.value("MultiplayerColorsToOverride", json::array()))
      model->MultiplayerColorsToOverride.push_back(ReadColor(c));
    model->MultiplayerColorPreservesLuminocity = layout.value("MultiplayerColorPreservesLuminocity", false);
    model->HeadLethalDamageOffsetFromNeck = layout.value("HeadLethalDamageOffsetFromNeck", 3);

    // The clips' paths name the bones made above.
    upper->Rebind();
    model->LegsAnimator->Rebind();
    // Every joint is authored here, once: copies carry it.
    for (MechBodyPart* part : parts) part->populateBodyPartConnectionLists();
  } catch (...) {
    // Catches everything, including JSON type errors such as a bone's Name given as a number.
    // Destroying the root takes the children attached to it along, and the bare throw passes the
    // original exception on.
    engine::DestroyImmediate(root);
    throw;
  }
  return root;
}

// The builder is passed as a plain function pointer, which carries no default argument, so the
// parent is chosen by StoredBodies.
const engine::Template& HumanoidModel::GetTemplate() {
  return StoredBodies::Get(kLayoutPath, &Assemble, "HumanoidModel", kTemplateName);
}
