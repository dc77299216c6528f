#pragma once
// The placeable level objects of the AI: one enemy spawner per enemy kind a
// level maker may place (its robot template named after the kind; the
// analysis bot's only in the story's levels) and the path-finding link, each registered with the engine under its
// catalogue path, so a level holds enemies and the links their paths may take.
//
//   AILevelObjectTemplates::Register();  // once; later calls do nothing
//   engine::Template::Find(AILevelObjectTemplates::PathfindingLink);

#include <string>
#include <string_view>
#include <vector>

class AILevelObjectTemplates {
 public:
  static constexpr const char* PathfindingLink = "Prefabs/LevelObjects/AI/PathfindingLink";
  static constexpr const char* FleetOverseerJumpPoint = "Prefabs/LevelObjects/StoryMode/FleetOverseerJumpPoint";
  // The sphere a spawner's stealth options flash while a range is edited.
  static constexpr const char* MoveRangePreview = "Prefabs/LevelObjects/AI/EnemyMoveRangePreview";

  struct Spawner {
    std::string Path;           // "Prefabs/LevelObjects/EnemySpawns/<spawner name>"
    std::string RobotTemplate;  // "Robots/Mech_<Kind>", or the kind's own robot
  };
  // The enemy spawners, in catalogue order.
  static const std::vector<Spawner>& Spawners();
  // The name of the spawner of a robot kind: the sword and bow robots'
  // spawners go by their weapon ("Swordsman3" -> "Sword3", "Bowman4_Stationary"
  // -> "Bow4_Stationary"), every other one by its kind ("SprinterBowman").
  static std::string SpawnerName(std::string_view kind);
  // The catalogue path of the spawner of a robot kind ("Swordsman3" ->
  // "Prefabs/LevelObjects/EnemySpawns/Sword3").
  static std::string SpawnerPath(std::string_view kind);

  // Registers every template above, leaving a path that already has a
  // template alone; later calls do nothing.
  static void Register();
  // The catalogue paths registered here, in catalogue order: the spawners,
  // then the link.
  static std::vector<std::string> Paths();
};
