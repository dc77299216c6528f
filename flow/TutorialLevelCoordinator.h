#pragma once
// The touch-control tutorial of the story's first level: it hides the
// on-screen controls when the level starts and reveals them one by one as
// the level's zones and animations call its steps (move stick and a look
// hint, the attack button with heavy attacks held back, heavy attacks, the
// lock-on toggle, then dash and jump), after which the tutorial counts as
// played. While it runs, tap targeting works even with tap-to-lock off.

#include "engine/core/Behaviour.h"
#include "levels/objects/LevelEditorFields.h"

class TouchControlsUI;

class TutorialLevelCoordinator : public engine::Behaviour, public IHasLevelEditorFields {
 public:
  static bool IsTutorialInProgress() { return _isTutorialInProgress; }
  static void SetTutorialInProgress(bool inProgress) { _isTutorialInProgress = inProgress; }

  // The steps, called by the level's receivers and animations.
  void OnEnteredArena();
  void OnReachedPlatform();
  void OnFinishedQuickAttacks();
  void OnKilledFirstEnemy();
  void OnLockedOntoEnemy();
  void OnKilledSecondEnemies();
  void SkipTutorial();

  bool IsMonitoringPlayerRotation() const { return _isMonitoringPlayerRotation; }
  bool IsSkipped() const { return _skipTutorial; }

  VORNAK_LEVEL_EDITOR_FIELDS(TutorialLevelCoordinator)

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static TouchControlsUI* touchControls();

  static inline bool _isTutorialInProgress = false;
  bool _isMonitoringPlayerRotation = false;
  float _playerStartRotation = 0.0f;
  float _tutorialStartTime = 0.0f;
  bool _skipTutorial = false;
};
