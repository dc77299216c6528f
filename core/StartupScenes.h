#pragma once
// The game's two scenes as code: the splash scene (logo, data repository,
// save-data panel) and the gameplay scene with its managers, the level world
// root, the arena lift and the clone area. The game flow's first frame in the
// gameplay scene initialises the managers in their fixed order and shows the
// title screen.

#include "engine/core/Behaviour.h"

class StartupScenes {
 public:
  static constexpr const char* SplashSceneName = "Splash";
  static constexpr const char* GameplaySceneName = "Gameplay";

  // Registers both scene builders with the engine.
  static void Register();
};
