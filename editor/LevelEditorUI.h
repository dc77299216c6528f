#pragma once
// The level editor's screen. What is here so far: showing and hiding it as
// the UI root does, its delete confirmation, whether one of its dialogs is
// open, the Play and Exit buttons, the container of floating texts that
// follow level objects and its challenge settings panel; the toolbar and
// panels come with the editor's main screen.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class ChallengeConfigUI;
class DeleteConfirmationDialog;

class LevelEditorUI : public engine::Behaviour {
 public:
  engine::Ref<::ChallengeConfigUI> ChallengeConfigUI;
  engine::Ref<::DeleteConfirmationDialog> DeleteConfirmationDialog;

  // The editor screen of the game's UI root, or null.
  static LevelEditorUI* Current();

  void Show() { gameObject()->SetActive(true); }
  void Hide() { gameObject()->SetActive(false); }

  // Saves the level, exports it to a new temporary folder and reloads the
  // scene for its playtest. An export that fails leaves no folder behind,
  // logs and stays in the editor.
  void OnPlayButtonClicked();
  // Leaves the editor for the title screen, without asking and without saving.
  void OnExitButtonClicked();

  // The delete confirmation or the save-before-action dialog is open (the
  // editor's keys and clicks wait then).
  bool IsDeleteOrSaveDialogOpen() const;

  static bool IsAnyDialogueOpen() { return _isAnyDialogueOpen; }
  static void SetAnyDialogueOpen(bool open) { _isAnyDialogueOpen = open; }
  // Where floating texts over level objects go (none: the scene root).
  static engine::Transform* FloatingTextsContainer() { return _floatingTextsContainer.get(); }
  static void SetFloatingTextsContainer(engine::Transform* container) { _floatingTextsContainer = container; }

 private:
  static inline bool _isAnyDialogueOpen = false;
  static inline engine::Ref<engine::Transform> _floatingTextsContainer;
};
