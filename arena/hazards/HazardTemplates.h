#pragma once
// The hazards a level can hold, registered with the engine: the jump pad
// (with its test ball), the fire trap, the lava floor and the level objects that place
// hazards (pad, magnet, saw blade, spike trap, fire trap, lava, moving
// platform, conveyor belt, laser zone, laser source and spike plane), each under its
// catalogue path. Their tuning is read from data/templates/Hazards/.
//
//   HazardTemplates::RegisterAll();  // once; later calls do nothing
//   engine::Template::Find(HazardTemplates::JumpPadObject);

#include <string_view>
#include <vector>

class HazardTemplates {
 public:
  // What the placed objects create.
  static constexpr const char* JumpPadObject = "Hazards/JumpPad";
  static constexpr const char* JumpPadTestBall = "Hazards/JumpPadTestBall";
  static constexpr const char* FireTrapObject = "Hazards/FireTrap";
  static constexpr const char* LavaObject = "Hazards/Lava";

  // The level objects.
  static constexpr const char* JumpPad = "Prefabs/LevelObjects/Hazards/JumpPad";
  static constexpr const char* Magnet = "Prefabs/LevelObjects/Hazards/Magnet";
  static constexpr const char* SawBlade = "Prefabs/LevelObjects/Hazards/SawBlade";
  static constexpr const char* SpikeTrap = "Prefabs/LevelObjects/Hazards/SpikeTrap";
  static constexpr const char* FireTrap = "Prefabs/LevelObjects/Hazards/FireTrap";
  static constexpr const char* Lava = "Prefabs/LevelObjects/Hazards/Lava";
  static constexpr const char* MovingPlatform = "Prefabs/LevelObjects/Hazards/MovingPlatform";
  static constexpr const char* ConveyorBelt = "Prefabs/LevelObjects/Hazards/ConveyorBelt";
  static constexpr const char* LaserZone = "Prefabs/LevelObjects/Hazards/LaserZone";
  static constexpr const char* LaserSource = "Prefabs/LevelObjects/Hazards/LaserSource";
  static constexpr const char* SpikePlane = "Prefabs/LevelObjects/Hazards/SpikePlane";

  static void RegisterAll();
  // The level objects' paths, in catalogue order.
  static const std::vector<std::string_view>& Paths();
};
