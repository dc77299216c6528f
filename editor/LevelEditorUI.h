#pragma once
// The level editor's screen. What is here so far: showing and hiding it as
// the UI root does, its delete confirmation, save-before-leaving and
// change-level dialogs, whether one of its dialogs is open, the Play, Save
// and Exit buttons, the question before leaving a changed level, the
// container of floating texts that follow level objects, its challenge
// window, files panel, dragged label, level pick dialog, dialogue-tag
// selector, the inspectors of one and of several objects and the colour
// pop-up; the toolbar and panels come with the editor's main screen.

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class RectTransform;
}

class ChallengeConfigUI;
class ChangeLevelLosePlaytestDialog;
class DeleteConfirmationDialog;
class DraggedItemDisplay;
class LevelEditorLevelFilesUI;
class LevelEditorInspector;
class LevelEditorLevelSelectionUI;
class LevelEditorMultiselectInspector;
class LevelTagSelector;
class SaveBeforeActionDialog;
class SectionConfigPanel;

class LevelEditorUI : public engine::Behaviour {
 public:
  engine::Ref<::ChallengeConfigUI> ChallengeConfigUI;
  engine::Ref<::DeleteConfirmationDialog> DeleteConfirmationDialog;
  engine::Ref<::SaveBeforeActionDialog> SaveBeforeActionDialog;
  engine::Ref<::ChangeLevelLosePlaytestDialog> ChangeLevelLosePlaytestDialog;
  engine::Ref<::LevelEditorLevelSelectionUI> LevelSelectionUI;
  engine::Ref<::LevelTagSelector> LevelTagSelector;
  engine::Ref<::LevelEditorLevelFilesUI> FilesUI;
  engine::Ref<::DraggedItemDisplay> DraggedItemDisplay;
  // Closed until the editor's section button opens it.
  engine::Ref<::SectionConfigPanel> SectionConfigPanel;
  engine::Ref<::LevelEditorInspector> InspectorTransform;
  engine::Ref<::LevelEditorMultiselectInspector> MultiselectInspectorWindow;
  // Where the inspector's colour pop-up opens, and the open one (or none).
  engine::Ref<engine::RectTransform> ColorPickerHolder;
  engine::Ref<engine::GameObject> ColorPickerPopup;

  // The editor screen of the game's UI root, or null.
  static LevelEditorUI* Current();

  // Shows the screen with its files panel rebuilt and its challenge window
  // closed (the pick dialog is closed the first time).
  void Show();
  void Hide() { gameObject()->SetActive(false); }
  // Opens the challenge window (after saving the level), the adventure kind
  // when asked.
  void OpenChallengeWindow(bool adventure = false);

  // Saves the level, exports it to a new temporary folder and reloads the
  // scene for its playtest. An export that fails leaves no folder behind,
  // logs and stays in the editor.
  void OnPlayButtonClicked();
  // Leaves the editor for the title screen, without asking and without saving.
  void OnExitButtonClicked();
  // Saves the level the way the toolbar's Save does.
  void OnSaveButtonClicked();
  // Runs the action at once when the level has no unsaved changes; else asks
  // first, naming the level: save first, then the action, or the action alone.
  void ConfirmSavedBeforeLeavingLevel(const engine::Delegate<void()>& leaveLevelAction);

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
  bool _hasBeenShown = false;
  static inline engine::Ref<engine::Transform> _floatingTextsContainer;
};
