#pragma once
// The story chapters' level objects, registered with the engine under the
// level catalogue's "Prefabs/LevelObjects/StoryMode/" folder: the station
// level's dramatic pillar, the hideout's animation hooks, the chapter-3
// intro, the tower's elevator and the trigger past it, war cubes, the fleet
// overseer's TV, the mind-transfer tutorial, speech boxes and the chapter-3
// end cutscene, and the zones that set the two progress values only a
// level sets. Each is built whole (its looks, colliders, animation and
// parts); its tuning is the editor fields of its components.
//
//   StoryLevelObjectTemplates::RegisterAll();  // once; later calls do nothing
//   engine::Template::Find(StoryLevelObjectTemplates::WarCube);

#include <string_view>
#include <vector>

class StoryLevelObjectTemplates {
 public:
  static constexpr const char* DramaticPillar = "Prefabs/LevelObjects/StoryMode/DramaticPillar";
  static constexpr const char* HideoutAnimationTrigger = "Prefabs/LevelObjects/StoryMode/HideoutAnimationTrigger";
  static constexpr const char* Story3IntroCutScene = "Prefabs/LevelObjects/StoryMode/Story3_IntroCutScene";
  static constexpr const char* ExplodingElevator = "Prefabs/LevelObjects/StoryMode/ExplodingElevator";
  static constexpr const char* ClearAllyTargetOnCollide = "Prefabs/LevelObjects/StoryMode/ClearAllyTargetOnCollide";
  static constexpr const char* WarCube = "Prefabs/LevelObjects/StoryMode/WarCube";
  static constexpr const char* FleetOverseerTVSet = "Prefabs/LevelObjects/StoryMode/FleetOverseerTVSet";
  static constexpr const char* ConsciousnessTransferTutorial =
      "Prefabs/LevelObjects/StoryMode/Story3_ConsiousnessTransferTutorial";
  static constexpr const char* StorySpeechTrigger = "Prefabs/LevelObjects/StoryMode/StorySpeechTrigger";
  static constexpr const char* Story3EndCutscene = "Prefabs/LevelObjects/StoryMode/Story3_EndCutscene";
  // Zones that move the story on when the player's team walks in.
  static constexpr const char* OutsideArenaSpawnPoint = "Prefabs/LevelObjects/StoryMode/OutsideArenaSpawnPoint";
  static constexpr const char* EnteredFleetBeaconTrigger = "Prefabs/LevelObjects/StoryMode/EnteredFleetBeaconTrigger";
  static constexpr const char* ArrivedInSolarSystemTrigger =
      "Prefabs/LevelObjects/StoryMode/ArrivedInSolarSystemTrigger";

  // What the placed objects make.
  static constexpr const char* MortarShell = "StoryMode/ElevatorMortarShell";
  static constexpr const char* TransferHint = "StoryMode/ConsciousnessTransferHint";
  // The hint's text key in the language sheets.
  static constexpr const char* TransferHintText = "Aim at your ally and move your mind into him";

  static void RegisterAll();
  // The level objects' paths, in catalogue order.
  static const std::vector<std::string_view>& Paths();
};
