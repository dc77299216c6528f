/*
 * Assembles the garbage room in code from template values and hands its parts to the
 * GarbageManager. The template's builder adds the GarbageRoom component first, then each build
 * function creates one group of child objects and records the component others need in that
 * GarbageRoom. BuildShipped instantiates the template at its configured place and calls ConnectTo,
 * which copies the collected references into the manager. Positions are local to their parent, so
 * the room can be moved and turned as a whole.
 */
#include "arena/hazards/GarbageRoom.h"

#include <cstddef>
#include <string>

#include "arena/ConveyorBelt.h"
#include "arena/GarbageForceField.h"
#include "arena/GarbageManager.h"
#include "arena/GarbageShute.h"
#include "arena/hazards/GarbageSorter.h"
#include "core/util/TweenMover.h"
#include "core/util/TwoPositionMover.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/ParticleSystem.h"

using engine::GameObject;
using engine::TemplateValues;
using engine::Vector3;

namespace {

GameObject* part(GameObject& parent, const std::string& name, const Vector3& at) {
  GameObject* made = GameObject::Create(name, parent.transform());
  made->transform()->SetLocalPosition(at);
  return made;
}

engine::BoxCollider* volume(GameObject& object, const Vector3& size, bool trigger) {
  auto* box = object.AddComponent<engine::BoxCollider>();
  box->SetSize(size);
  box->SetIsTrigger(trigger);
  return box;
}

// Ground and walls robots stand on and run into: the ground probe of a
// walking robot sees only the environment layer.
void solid(GameObject& object) {
  object.SetLayer(engine::LayerMask::NameToLayer("Environment"));
  object.SetTag("Environment");
}

// The points of a flat list of coordinates (x, y, z, x, y, z, ...).
std::vector<Vector3> points(const TemplateValues& v, const char* key) {
  const std::vector<double> numbers = v.GetNumbers(key);
  std::vector<Vector3> out;
  // Comparing i + 2 with the size drops an incomplete last point and copes with an empty list:
  // seven numbers give two points and the seventh is ignored. Writing it as size - 2 would wrap
  // around for short lists, since the size is unsigned.
  for (std::size_t i = 0; i + 2 < numbers.size(); i += 3)
    out.emplace_back(static_cast<float>(numbers[i]), static_cast<float>(numbers[i + 1]),
                     static_cast<float>(numbers[i + 2]));
  return out;
}

// Makes one empty child per point, in the order of the list. All of them carry the key as their
// name, so tell them apart by their index in the result and not by name.
std::vector<engine::Ref<engine::Transform>> markers(GameObject& room, const TemplateValues& v, const char* key) {
  std::vector<engine::Ref<engine::Transform>> out;
  for (const Vector3& at : points(v, key)) out.emplace_back(part(room, key, at)->transform());
  return out;
}

// A part of the shute that slides to `end` (local to the room) in `seconds`.
TwoPositionMover* sliding(GameObject& room, const char* name, const Vector3& at, const Vector3& end, float seconds) {
  GameObject* object = part(room, name, at);
  object->AddComponent<TweenMover>();
  auto* mover = object->AddComponent<TwoPositionMover>();
  // The end marker is a child of the room and not of the moving part; under the part it would
  // slide along and the target would never be reached.
  mover->EndPosIndicator = part(room, std::string(name) + "End", end)->transform();
  mover->MoveToEndHash.TimeToTravel = seconds;
  mover->MoveToStartHash.TimeToTravel = seconds;
  return mover;
}

void buildShute(GameObject& room, GarbageRoom& garbage, const TemplateValues& v) {
  GameObject* shuteObject = part(room, "GarbageShute", Vector3::zero());
  auto* shute = shuteObject->AddComponent<GarbageShute>();
  const Vector3 doorAt = v.GetVector3("Door.At", Vector3(0.0f, 2.0f, 0.0f));
  const Vector3 doorSize = v.GetVector3("Door.Size", Vector3(4.0f, 4.0f, 0.3f));
  const float doorSeconds = v.GetFloat("Door.Seconds", 1.0f);
  // With the defaults the door rises from y 2 to y 6, its own height, which clears the opening.
  TwoPositionMover* door =
      sliding(room, "ShuteDoor", doorAt, doorAt + Vector3(0.0f, v.GetFloat("Door.Rise", 4.0f), 0.0f), doorSeconds);
  volume(*door->gameObject(), doorSize, false);
  solid(*door->gameObject());
  // Shut, the static door stands in the opening and the sliding one is away.
  door->gameObject()->SetActive(false);
  // It shares the sliding door's position and size, so either one fills the opening exactly when
  // the two are exchanged.
  GameObject* staticDoor = part(room, "ShuteStaticDoor", doorAt);
  volume(*staticDoor, doorSize, false);
  solid(*staticDoor);
  const Vector3 beltAt = v.GetVector3("Belt.At", Vector3(0.0f, 0.0f, 2.0f));
  // The belt's end lies towards negative z: by default it slides from z 2 to z -2. Unless
  // Belt.Seconds is given it takes as long as the door, so changing Door.Seconds changes both.
  TwoPositionMover* belt =
      sliding(room, "ShuteBelt", beltAt, beltAt - Vector3(0.0f, 0.0f, v.GetFloat("Belt.Slide", 4.0f)),
              v.GetFloat("Belt.Seconds", doorSeconds));
  // Slid out, the belt bridges the foot of the arena's wall: the way into the shute.
  volume(*belt->gameObject(), v.GetVector3("Belt.Size", Vector3(3.0f, 0.3f, 4.0f)), false);
  solid(*belt->gameObject());
  shute->DoorMover = door;
  shute->StaticDoor = staticDoor;
  shute->ConveyorBeltMover = belt;
  garbage.Shute = shute;

  // The area is a trigger, so it does not hold up what falls into it. Neither the shute nor the
  // GarbageRoom keeps a reference to it.
  GameObject* disposal = part(room, "DisposalArea", v.GetVector3("DisposalArea.At", Vector3(0.0f, -6.0f, 4.0f)));
  volume(*disposal, v.GetVector3("DisposalArea.Size", Vector3(4.0f, 2.0f, 4.0f)), true);
  disposal->AddComponent<DisposalArea>();
}

void buildBelts(GameObject& room, GarbageRoom& garbage, const TemplateValues& v) {
  const Vector3 size = v.GetVector3("RoomBelts.Size", Vector3(3.0f, 0.3f, 6.0f));
  int index = 0;
  for (const Vector3& at : points(v, "RoomBelts.At")) {
    GameObject* object = part(room, "RoomBelt" + std::to_string(index++), at);
    volume(*object, size, false);
    solid(*object);
    auto* belt = object->AddComponent<ConveyorBelt>();
    // The area is a child centred one belt thickness above the belt's centre. With the default
    // thickness of 0.3 it spans -0.2 to 0.8 around that centre, so it overlaps the belt and
    // reaches 0.65 above its surface, where things lie.
    GameObject* area = part(*object, "MoveArea", Vector3(0.0f, size.y, 0.0f));
    volume(*area, Vector3(size.x, 1.0f, size.z), true);
    auto* move = area->AddComponent<ConveyorMoveArea>();
    move->MoveSpeed = v.GetFloat("RoomBelts.MoveSpeed", 1.5f);
    belt->MoveArea = move;
    // The belts keep the order of RoomBelts.At, here and in the list the manager receives.
    garbage.Belts.emplace_back(belt);
  }
}

void buildForceField(GameObject& room, GarbageRoom& garbage, const TemplateValues& v) {
  GameObject* object = part(room, "GarbageForceField", v.GetVector3("ForceField.At", Vector3(0.0f, 2.0f, -0.5f)));
  volume(*object, v.GetVector3("ForceField.Size", Vector3(4.0f, 4.0f, 0.5f)), true);
  // The component's current value is passed as the fallback, so a room that sets no direction
  // keeps the one GarbageForceField defines. The multiplier below works the same way.
  auto* field = object->AddComponent<GarbageForceField>();
  // The push points out of the shute whichever way the room is turned.
  field->RepulsionDirection = v.GetVector3("ForceField.RepulsionDirection", field->RepulsionDirection);
  GameObject* away = part(*object, "RepulsionDirection", Vector3::zero());
  // Turns the child's forward axis onto the direction. The rotation is local, so the configured
  // direction is relative to the room; it must not be a zero vector, which gives nothing to look
  // along.
  away->transform()->SetLocalRotation(engine::Quaternion::LookRotation(field->RepulsionDirection));
  field->RepulsionDirectionOverride = away->transform();
  field->RepulseMultiplier = v.GetFloat("ForceField.RepulseMultiplier", field->RepulseMultiplier);
  field->ForcefieldRepulseVFX = part(*object, "RepulseVFX", Vector3::zero())->AddComponent<engine::ParticleSystem>();
  field->ForcefieldDisableVFX = part(*object, "DisableVFX", Vector3::zero())->AddComponent<engine::ParticleSystem>();
  field->ForcefieldRenderers.emplace_back(part(*object, "Field", Vector3::zero()));
  garbage.ForceField = field;
}

void buildSorter(GameObject& room, GarbageRoom& garbage, const TemplateValues& v) {
  GameObject* base = part(room, "GarbageSorter", v.GetVector3("Sorter.At", Vector3(5.0f, 0.0f, 3.0f)));
  auto* sorter = base->AddComponent<GarbageSorter>();
  // Template values hold plain numbers, so body parts and weapons are listed by their enum values.
  // Renumbering either enum changes what existing room data sorts.
  for (const double type : v.GetNumbers("Sorter.BodyPartTypes"))
    sorter->SortBodyPartTypes.push_back(static_cast<MechBodyPartType>(static_cast<int>(type)));
  for (const double type : v.GetNumbers("Sorter.WeaponTypes"))
    sorter->SortWeaponTypes.push_back(static_cast<WeaponType>(static_cast<int>(type)));
  sorter->TargetDropRotationY = v.GetFloat("Sorter.DropRotationY", sorter->TargetDropRotationY);
  sorter->RotationSpeed = v.GetFloat("Sorter.RotationSpeed", sorter->RotationSpeed);
  sorter->GarbageMoveSpeed = v.GetFloat("Sorter.GarbageMoveSpeed", sorter->GarbageMoveSpeed);
  GameObject* arm = part(*base, "SortingArm", Vector3(0.0f, v.GetFloat("Sorter.ArmHeight", 3.0f), 0.0f));
  sorter->SortingArm = arm->transform();
  // The grip target hangs under the arm and so swings round with it. By default it sits 2 out from
  // the pivot and 2.5 above the sorter's base.
  sorter->SortingArmGripTarget =
      part(*arm, "GripTarget", Vector3(0.0f, -0.5f, v.GetFloat("Sorter.ArmLength", 2.0f)))->transform();
  sorter->MagnetParticleSystem = part(*arm, "Magnet", Vector3::zero())->AddComponent<engine::ParticleSystem>();
  // The trigger belongs to the base and not to the arm, so it stays put while the arm turns. It
  // uses the same ArmLength as the grip target, which places it below the grip when the arm is
  // unturned; a different length for one would separate the two.
  GameObject* trigger = part(*base, "SorterTrigger", Vector3(0.0f, 0.5f, v.GetFloat("Sorter.ArmLength", 2.0f)));
  volume(*trigger, v.GetVector3("Sorter.TriggerSize", Vector3(2.0f, 1.0f, 2.0f)), true);
  trigger->AddComponent<GarbageSorterTrigger>()->SortersToNotify.emplace_back(sorter);
  garbage.Sorter = sorter;
}

}  // namespace

const engine::Template& GarbageRoom::ObjectTemplate() {
  static const engine::Template room(TemplateName, [](GameObject& root, const TemplateValues& v) {
    root.AddComponent<GarbageWorldRoot>();
    // This has to exist before the build functions run, as they store their results in it.
    auto* garbage = root.AddComponent<GarbageRoom>();
    buildShute(root, *garbage, v);
    garbage->DropPoints = markers(root, v, "DropPoints");
    garbage->DoorClosedDropPoints = markers(root, v, "DoorClosedDropPoints");
    garbage->RobotSpawnLocations = markers(root, v, "RobotSpawnLocations");
    buildBelts(root, *garbage, v);
    buildForceField(root, *garbage, v);
    buildSorter(root, *garbage, v);
  });
  return room;
}

// Position and yaw come from the template's own values, and only the yaw is set, so the room
// stands level. Returns null if no room could be made, in which case the manager keeps the
// references it had.
GarbageRoom* GarbageRoom::BuildShipped(GarbageManager& manager) {
  const engine::Template& room = ObjectTemplate();
  const TemplateValues& v = room.values();
  const engine::Quaternion facing = engine::Quaternion::Euler(0.0f, v.GetFloat("Yaw", 0.0f), 0.0f);
  GameObject* built = engine::Instantiate(room, v.GetVector3("Position", Vector3::zero()), facing);
  auto* garbage = built != nullptr ? built->GetComponent<GarbageRoom>() : nullptr;
  if (garbage != nullptr) garbage->ConnectTo(manager);
  return garbage;
}

// Overwrites the manager's references and lists instead of adding to them, so the room connected
// last wins. The lists are copied: later changes to the room's own lists do not reach the manager.
// The sorter is not passed on, since its trigger already points to it.
void GarbageRoom::ConnectTo(GarbageManager& manager) const {
  manager.Shute = Shute;
  manager.GarbageRobotSpawnLocations = RobotSpawnLocations;
  manager.GarbageDropPoints = DropPoints;
  manager.DoorClosedDropPoints = DoorClosedDropPoints;
  manager.GarbageForceField = ForceField;
  manager.GarbageConveyorBelts = Belts;
}
