#pragma once
// The level editor's spine: brings the editor's managers up in their fixed
// order when the editor is entered, and carries the one flag that survives
// the scene reload between a playtest and the editor it came from.

#include <string>

#include "core/Singleton.h"

class LevelEditorManager : public Singleton<LevelEditorManager> {
 public:
  // Enters the editor: camera, time, lift, catalogue, selections, placement,
  // editor data, challenges, difficulties, animations, the last level, the
  // editor screen, "LevelEditorStarted"; then the return flag is cleared.
  void Initialize();

  static bool ShouldLaunchLevelEditorFromTitleScreen() { return _launchLevelEditorFromTitleScreen; }
  // Marks that the editor is to be reopened and leaves the playtest for the main menu.
  static void GoBackToLevelEditorFromPlaytest();

  // Removes the "ExportedLevel-*" folders of the temporary cache folder, all
  // but the one a pending playtest still names.
  static void DeleteStaleExportedLevelFolders();

 private:
  static inline bool _launchLevelEditorFromTitleScreen = false;
};
