#pragma once
// The garbage room beside the arena, built from its template
// (data/templates/Hazards/GarbageRoom.json): the shute with its sliding door,
// the belt that slides out with it and the static door shown while it is
// shut; the disposal area at the shute's bottom and the drop points above it;
// the places the garbage robots fly out from; the room's belts carrying
// leftover garbage towards the shute; the force field across the shute's
// opening and the sorter's arm. The room's root is the garbage world root;
// ConnectTo hands its parts to the garbage manager.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

class ConveyorBelt;
class GarbageForceField;
class GarbageManager;
class GarbageShute;
class GarbageSorter;

class GarbageRoom : public engine::Behaviour {
 public:
  static constexpr const char* TemplateName = "Hazards/GarbageRoom";

  engine::Ref<GarbageShute> Shute;
  std::vector<engine::Ref<engine::Transform>> RobotSpawnLocations;
  std::vector<engine::Ref<engine::Transform>> DropPoints;
  std::vector<engine::Ref<engine::Transform>> DoorClosedDropPoints;
  std::vector<engine::Ref<ConveyorBelt>> Belts;
  engine::Ref<GarbageForceField> ForceField;
  engine::Ref<GarbageSorter> Sorter;

  static const engine::Template& ObjectTemplate();
  // The room where its tuning puts it ("Position", turned by "Yaw" degrees),
  // handed to the manager.
  static GarbageRoom* BuildShipped(GarbageManager& manager);
  // The manager's shute, robot exits, drop points, force field and belts are the room's.
  void ConnectTo(GarbageManager& manager) const;
};
