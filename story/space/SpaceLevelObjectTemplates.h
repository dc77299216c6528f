#pragma once
// The space combat's level objects, registered with the engine under the
// level catalogue: the starter that makes the player's cruiser and the
// stopper that brings the robot back (both fired by zones or the level's
// animation), the chapter's tutorial whose lessons the animation shows, and
// the battlefield around the ships: asteroids that can be marked as missile
// targets, planets that push ships away and pieces of space garbage that
// cruisers plough through.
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
  static constexpr const char* SpaceAsteroid = "Prefabs/LevelObjects/Space/Asteroid";
  static constexpr const char* SpacePlanet = "Prefabs/LevelObjects/Space/Planet";
  static constexpr const char* SpaceGarbage = "Prefabs/LevelObjects/Space/SpaceGarbage";

  static void RegisterAll();
  // The level objects' paths, in catalogue order.
  static const std::vector<std::string_view>& Paths();
};
