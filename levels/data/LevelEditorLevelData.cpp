// The level record's operations on the live level: filling saved objects from
// scene objects and placed objects, and applying a saved object to a placed
// object.

#include "core/persistence/records/LevelEditorLevelData.h"

#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "levels/data/LevelGuid.h"
#include "levels/objects/ObjectPlacedInLevel.h"

// Replaces whatever ID the record held before, so anything that still refers to the level by the
// old ID no longer matches it.
void LevelEditorLevelData::AssignNewGeneratedUniqueID() { GeneratedUniqueID = LevelGuid::NewGuidText(); }

// ---------------------------------------------------------------- transform

void LevelEditorTransform::SerializeFrom(const engine::Transform& transform) {
  const engine::Vector3 position = transform.position();
  const engine::Quaternion rotation = transform.rotation();
  const engine::Vector3 scale = transform.localScale();
  // The component order is part of the saved form: DeserializeInto reads these arrays back by
  // index, with w as the fourth rotation number.
  Position = {position.x, position.y, position.z};
  Rotation = {rotation.x, rotation.y, rotation.z, rotation.w};
  Scale = {scale.x, scale.y, scale.z};
}

void LevelEditorTransform::DeserializeInto(engine::Transform& transform) const {
  // Guards the fixed indexes below. A transform whose arrays fail the check is skipped without an
  // error, and the scene transform keeps its current position, rotation and scale.
  if (!HasValidArrays()) return;
  transform.SetPosition(engine::Vector3{Position[0], Position[1], Position[2]});
  transform.SetRotation(engine::Quaternion(Rotation[0], Rotation[1], Rotation[2], Rotation[3]));
  transform.SetLocalScale(engine::Vector3{Scale[0], Scale[1], Scale[2]});
}

// ---------------------------------------------------------------- saved object

void LevelEditorLevelObject::SetTransformFromText(LevelEditorTransform transform) {
  // Checked before the move, so a throw leaves the record's previous Transform untouched. A
  // rotation of only three numbers, for instance, is reported as "3, 3 and 3 numbers" against the
  // needed 3, 4 and 3. An object without a name shows as empty quotes.
  if (!transform.HasValidArrays()) {
    throw JsonReadError("The level object \"" + Name.value_or("") + "\" has a transform of " +
                        std::to_string(transform.Position.size()) + ", " + std::to_string(transform.Rotation.size()) +
                        " and " + std::to_string(transform.Scale.size()) +
                        " numbers; its position, rotation and scale need 3, 4 and 3.");
  }
  Transform = std::move(transform);
}

void LevelEditorLevelObject::SerializeFrom(engine::GameObject& sceneObject) {
  Name = sceneObject.name();
  Transform = LevelEditorTransform();
  Transform.SerializeFrom(*sceneObject.transform());
  SerializeChildrenOf(sceneObject);
}

// Fills what only a placed object has (entry, index, editable values), then hands its game object
// to the other overload for name, transform and children.
void LevelEditorLevelObject::SerializeFrom(ObjectPlacedInLevel& placedObject) {
  LevelObjectEntry = placedObject.LevelObjectEntry;
  UniqueIndex = placedObject.UniqueIndex;
  // Each emplace drops any earlier list and puts an empty one in its place. The pushes below
  // dereference these optionals, so all five must exist first; a type with no values ends up as an
  // empty list, not an absent one.
  CustomInspectorFloatValues.emplace();
  CustomInspectorIntValues.emplace();
  CustomInspectorStringValues.emplace();
  CustomInspectorBoolValues.emplace();
  CustomInspectorColorValues.emplace();
  // The entry, index and empty lists are already set here, so a record whose serialization threw
  // is only partly filled and should be discarded.
  if (!placedObject.HasCustomInspectorValues()) {
    throw std::logic_error(
        "The editable values of \"" + placedObject.gameObject()->name() +
        "\" are null: ObjectPlacedInLevel.Initialize was never called on it. The likely cause is a template that "
        "holds a second, empty ObjectPlacedInLevel somewhere below its top; remove ObjectPlacedInLevel and "
        "ReplaceMaterial from that part of the template.");
  }
  // Sorts the holders by concrete type, keeping their order within each type. The lists share
  // ownership of the holders rather than cloning them, so a later change to a holder shows in the
  // record too.
  for (const std::shared_ptr<CustomInspectorValue>& holder : placedObject.GetCustomInspectorValues()) {
    if (auto v = std::dynamic_pointer_cast<CustomInspectorIntValue>(holder)) {
      CustomInspectorIntValues->push_back(std::move(v));
    } else if (auto f = std::dynamic_pointer_cast<CustomInspectorFloatValue>(holder)) {
      CustomInspectorFloatValues->push_back(std::move(f));
    } else if (auto s = std::dynamic_pointer_cast<CustomInspectorStringValue>(holder)) {
      CustomInspectorStringValues->push_back(std::move(s));
    } else if (auto b = std::dynamic_pointer_cast<CustomInspectorBoolValue>(holder)) {
      CustomInspectorBoolValues->push_back(std::move(b));
    } else if (auto c = std::dynamic_pointer_cast<CustomInspectorColorValue>(holder)) {
      CustomInspectorColorValues->push_back(std::move(c));
    } else {
      // A null holder fails every cast and also lands here. The value is logged and left out of
      // the record, and the loop carries on with the rest.
      engine::Debug::LogError("Unsupported value type: {}", holder ? holder->ToString() : std::string("null"));
    }
  }
  SerializeFrom(*placedObject.gameObject());
}

namespace {

// The placed objects beneath `object` (not one on it), inactive ones
// included, in hierarchy order.
void collectPlacedBelow(engine::GameObject& object, std::vector<ObjectPlacedInLevel*>& out) {
  for (engine::Transform* child : object.transform()->children()) {
    child->gameObject()->GetComponents<ObjectPlacedInLevel>(out);
    collectPlacedBelow(*child->gameObject(), out);
  }
}

}  // namespace

void LevelEditorLevelObject::SerializeChildrenOf(engine::GameObject& sceneObject) {
  std::vector<ObjectPlacedInLevel*> placed;
  // Further placed-object components on the object itself count too; only
  // the first (the object's own) is left out.
  std::vector<ObjectPlacedInLevel*> onSelf = sceneObject.GetComponents<ObjectPlacedInLevel>();
  if (onSelf.size() > 1) placed.insert(placed.end(), onSelf.begin() + 1, onSelf.end());
  collectPlacedBelow(sceneObject, placed);
  for (ObjectPlacedInLevel* child : placed) {
    auto record = std::make_shared<LevelEditorLevelObject>();
    record->SerializeFrom(*child);
    Children.push_back(std::move(record));
  }
}

// Joins the lists in a fixed type order, so the order across types at saving is not restored:
// holders saved as bool, int, float, int come back as float, int, int, bool.
std::vector<std::shared_ptr<CustomInspectorValue>> LevelEditorLevelObject::GetAllValues() const {
  std::vector<std::shared_ptr<CustomInspectorValue>> all;
  const auto append = [&all](const auto& list) {
    // A list can be absent from a record, and then adds nothing.
    if (list) all.insert(all.end(), list->begin(), list->end());
  };
  append(CustomInspectorFloatValues);
  append(CustomInspectorIntValues);
  append(CustomInspectorStringValues);
  append(CustomInspectorBoolValues);
  append(CustomInspectorColorValues);
  return all;
}

// Applies this one record to an object that already exists. LevelObjectEntry and Children are not
// used here, so picking the template and handling the children is left to the caller.
void LevelEditorLevelObject::DeserializeInto(ObjectPlacedInLevel& placedObject) const {
  // A record without a name leaves the object's current name in place.
  if (Name) placedObject.gameObject()->SetName(*Name);
  Transform.DeserializeInto(*placedObject.transform());
  placedObject.UniqueIndex = UniqueIndex;
  // Must follow the assignment above, so that the hook sees the restored index and not the old
  // one.
  placedObject.OnUniqueIndexDeserialized();
  placedObject.SetCustomInspectorValuesFromData(GetAllValues());
}
