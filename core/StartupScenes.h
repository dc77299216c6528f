#pragma once
// The game's two scenes as code: the splash scene (logo, data repository,
// save-data panel) and the gameplay scene with its managers, the level world
// root, the arena lift and the clone area. The game flow's first frame in the
// gameplay scene initialises the managers in their fixed order and shows the
// title screen.

#include <span>

#include "engine/core/Behaviour.h"

class StartupScenes {
 public:
  static constexpr const char* SplashSceneName = "Splash";
  static constexpr const char* GameplaySceneName = "Gameplay";

  // One manager of the gameplay scene: its class name, how many objects of
  // it the loaded scenes hold, and whether game code asking its Instance()
  // finds one.
  struct GameplayManager {
    const char* Name;
    int (*Count)();
    bool (*Reached)();
  };
  // What the gameplay scene holds: every scene manager it makes, each once,
  // in the order it is made.
  static std::span<const GameplayManager> GameplayManagers();

  // Registers both scene builders with the engine.
  static void Register();
};
