#pragma once
// The game's two scenes as code: the splash scene (logo, data repository,
// save-data panel) and the gameplay scene with the managers the start-up
// needs. The gameplay scene's start step initialises them in the fixed order
// (feature flags first, then the data repository, the settings and game data)
// and then reports the start-up complete.

#include "engine/core/Behaviour.h"

class StartupScenes {
 public:
  static constexpr const char* SplashSceneName = "Splash";
  static constexpr const char* GameplaySceneName = "Gameplay";

  // Registers both scene builders with the engine.
  static void Register();
};

// The gameplay scene's start step: runs once the scene's objects are awake.
class GameplaySceneStartup : public engine::Behaviour {
 public:
  // How many times a gameplay scene has started in this run.
  static inline int StartCount = 0;

 protected:
  void Start() override;
};
