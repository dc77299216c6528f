#pragma once
// The story tutorial's coordinator. What is here so far: whether the
// tutorial runs (tap targeting works then even with tap-to-lock switched off
// in the settings); the tutorial's steps come with the story tutorial code.

class TutorialLevelCoordinator {
 public:
  static bool IsTutorialInProgress() { return _isTutorialInProgress; }
  static void SetTutorialInProgress(bool inProgress) { _isTutorialInProgress = inProgress; }

 private:
  static inline bool _isTutorialInProgress = false;
};
