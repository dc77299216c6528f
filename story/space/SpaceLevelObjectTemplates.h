#pragma once
// The space combat's level objects, registered with the engine under the
// level catalogue's "Prefabs/LevelObjects/StoryMode/" folder: the starter
// that makes the player's cruiser and the stopper that brings the robot back
// (both fired by zones or the level's animation), and the chapter's tutorial
// whose lessons the animation shows.
//
//   SpaceLevelObjectTemplates::RegisterAll();  // once; later calls do nothing
//   engine::Template::Find(SpaceLevelObjectTemplates::Starter);

#include <string_view>
#include <vector>

class SpaceLevelObjectTemplates {
 public:
  static constexpr const char* Starter = "Prefabs/LevelObjects/StoryMode/SpaceCombatStarter";
  static constexpr const char* Stopper = "Prefabs/LevelObjects/StoryMode/SpaceCombatStopper";
  static constexpr const char* Tutorial = "Prefabs/LevelObjects/StoryMode/Chapter5SpaceTutorial";

  static void RegisterAll();
  // The level objects' paths, in catalogue order.
  static const std::vector<std::string_view>& Paths();
};
