/*
 * Turns a JSON layout into a tree of bone transforms with voxel parts on them, and hands out
 * copies of it. AddTo asks GetTemplate, which gives Assemble to StoredBodies as the builder, and
 * instantiates the stored result under the robot. Assembly runs in the order bones, parts, joints,
 * because each step needs what the one before has made. A malformed layout leaves Assemble as an
 * exception, while AddTo meets it as an invalid template and returns null.
 */
#include "ai/enemies/EnemyBody.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "robots/StoredBodies.h"
#include "voxels/Volume.h"
#include "voxels/VoxelModel.h"
#include "voxels/bodyparts/MechBodyPart.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using nlohmann::json;

namespace {

// The part type names a layout may use, spelled exactly so. The keys are views of string literals,
// which live as long as the program, and the map is built once, on the first call.
const std::map<std::string_view, MechBodyPartType, std::less<>>& PartTypes() {
  using T = MechBodyPartType;
  static const std::map<std::string_view, MechBodyPartType, std::less<>> types = {{"None", T::None},
                                                                                  {"Torso", T::Torso},
                                                                                  {"RightArm", T::RightArm},
                                                                                  {"LeftArm", T::LeftArm},
                                                                                  {"RightLeg", T::RightLeg},
                                                                                  {"LeftLeg", T::LeftLeg},
                                                                                  {"Head", T::Head},
                                                                                  {"Spine", T::Spine},
                                                                                  {"PowerCrystal", T::PowerCrystal},
                                                                                  {"Tail", T::Tail},
                                                                                  {"FrontLegR", T::FrontLegR},
                                                                                  {"FrontLegL", T::FrontLegL},
                                                                                  {"BackLegR", T::BackLegR},
                                                                                  {"BackLegL", T::BackLegL},
                                                                                  {"LaserCannon", T::LaserCannon},
                                                                                  {"Engine", T::Engine},
                                                                                  {"CommandBridge", T::CommandBridge},
                                                                                  {"ShipBody", T::ShipBody},
                                                                                  {"Weapon", T::Weapon},
                                                                                  {"Shield", T::Shield},
                                                                                  {"MachineGun", T::MachineGun}};
  return types;
}

}  // namespace

GameObject* EnemyBody::Assemble(const std::string& layoutPath, Transform* parent) {
  const std::optional<std::string> text = engine::Resources::TryLoadText(layoutPath);
  if (!text) StoredBodies::Fail(layoutPath, "missing");
  // The last argument turns exceptions off: broken JSON gives a discarded value, which then fails
  // the object check below, so the error names the layout.
  const json layout = json::parse(*text, nullptr, false);
  if (!layout.is_object()) StoredBodies::Fail(layoutPath, "not a JSON object");
  // A list that is left out counts as empty, so a layout with neither list gives a bare root.
  const json bonesNode = layout.value("Bones", json::array());
  const json partsNode = layout.value("Parts", json::array());
  if (!bonesNode.is_array() || !partsNode.is_array())
    StoredBodies::Fail(layoutPath, "\"Bones\" and \"Parts\" must be lists");

  const std::string name = layout.value("Name", std::string("Body"));
  GameObject* root = GameObject::Create(name, parent);
  root->transform()->SetLocalPosition(Vector3::zero());
  // From here on a half-built body exists, so whatever is thrown has to pass through the catch
  // below.
  try {
    std::map<std::string, Transform*, std::less<>> bones;
    // An empty name means the root. The map holds only the bones made so far, so a parent must be
    // listed before its children: "Body" followed by "Arm" with the parent "Body" works, while the
    // reverse order fails with an unknown bone.
    const auto boneNamed = [&](const std::string& bone) -> Transform* {
      if (bone.empty()) return root->transform();
      const auto it = bones.find(bone);
      if (it == bones.end()) StoredBodies::Fail(layoutPath, "unknown bone \"" + bone + "\"");
      return it->second;
    };
    for (const json& bone : bonesNode) {
      if (!bone.is_object()) StoredBodies::Fail(layoutPath, "a bone that is not an object");
      const std::string boneName = bone.value("Name", "");
      // Names have to be unique because parents and parts refer to bones by name alone.
      if (boneName.empty() || bones.count(boneName) != 0)
        StoredBodies::Fail(layoutPath, "a bone without a name or named twice");
      GameObject* object = GameObject::Create(boneName);
      object->transform()->SetParent(boneNamed(bone.value("Parent", "")), false);
      object->transform()->SetLocalPosition(StoredBodies::ReadVector(bone, "Position"));
      object->transform()->SetLocalEulerAngles(StoredBodies::ReadVector(bone, "Rotation"));
      bones.emplace(boneName, object->transform());
    }

    // Collected first, so that the joints are authored only when all parts stand in their final
    // places; done inside the loop, a part would meet only those listed before it.
    std::vector<MechBodyPart*> parts;
    for (const json& entry : partsNode) {
      if (!entry.is_object()) StoredBodies::Fail(layoutPath, "a part that is not an object");
      // A part without a type is "None", which is in the table, so only a name the table lacks is
      // an error.
      const std::string type = entry.value("PartType", "None");
      const auto found = PartTypes().find(type);
      if (found == PartTypes().end()) StoredBodies::Fail(layoutPath, "unknown part type \"" + type + "\"");
      const Cubrix::VoxelModel voxels = Cubrix::VoxelModel::Load(entry.value("Model", ""));
      Cubrix::Volume* volume = voxels.Instantiate();
      GameObject* object = volume->gameObject();
      object->transform()->SetParent(boneNamed(entry.value("Bone", "")), false);
      object->transform()->SetLocalPosition(StoredBodies::ReadVector(entry, "Position"));
      object->transform()->SetLocalEulerAngles(StoredBodies::ReadVector(entry, "Rotation"));
      parts.push_back(StoredBodies::MakeBodyPart(*volume, found->second));
    }
    // Every joint is authored here, once: copies carry it.
    for (MechBodyPart* part : parts) part->populateBodyPartConnectionLists();
  } catch (...) {
    // Destroys the root with everything already attached to it, then passes the same exception on
    // to the caller.
    engine::DestroyImmediate(root);
    throw;
  }
  return root;
}

const engine::Template& EnemyBody::GetTemplate(const std::string& layoutPath) {
  return StoredBodies::Get(layoutPath, &Assemble, "EnemyBody");
}

GameObject* EnemyBody::AddTo(GameObject& robot, const std::string& layoutPath, engine::Collider* ownCollider) {
  const engine::Template& body = GetTemplate(layoutPath);
  if (!body.valid()) return nullptr;
  GameObject* copy = engine::Instantiate(body, robot.transform(), Vector3::zero(), engine::Quaternion::identity());
  if (copy != nullptr) {
    // Sets the pose again in local terms, so the body sits at the robot's origin wherever the
    // robot stands.
    copy->transform()->SetLocalPosition(Vector3::zero());
    copy->transform()->SetLocalRotation(engine::Quaternion::identity());
    // Only pairs with ownCollider are ignored; collisions among the parts or with other objects
    // are not touched here. Without a collider the step is skipped.
    if (ownCollider != nullptr)
      for (engine::Collider* collider : copy->GetComponentsInChildren<engine::Collider>(true))
        engine::Physics::IgnoreCollision(ownCollider, collider);
  }
  return copy;
}

// A transform is tested before its children, and one child's whole branch before the next child.
// If a name occurs twice, a deep match in the first branch therefore wins over a direct child
// further on.
Transform* EnemyBody::FindBone(Transform& root, std::string_view name) {
  if (root.gameObject()->name() == name) return &root;
  for (Transform* child : root.children())
    if (Transform* found = FindBone(*child, name)) return found;
  return nullptr;
}
