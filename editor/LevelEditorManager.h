#pragma once
// The level editor. What is here so far: the way back to the editor from a
// playtest; the editor comes with the level-editor code.

#include "core/SceneTransitionManager.h"

class LevelEditorManager {
 public:
  static bool ShouldReopenEditor() { return _reopenEditor; }
  // Marks that the editor is to be reopened and leaves the playtest for the main menu.
  static void GoBackToLevelEditorFromPlaytest() {
    _reopenEditor = true;
    if (SceneTransitionManager* transitions = SceneTransitionManager::Instance()) {
      transitions->DisconnectAndExitToMainMenu();
    }
  }

 private:
  static inline bool _reopenEditor = false;
};
