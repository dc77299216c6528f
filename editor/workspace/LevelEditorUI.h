#pragma once
// The level editor's screen: the side bar on the left (the files panel and
// the object library), the
// toolbar along the top with the level's type, the inspectors on the right,
// the editor's panels,
// dialogs and pop-ups. It brings its panels up in a fixed order the first
// time it shows, tells which dialogs are open and how much of the screen the
// side bar and the toolbar take (the editor camera's viewport is the rest),
// shows on the save button whether the level has changed since it was saved,
// and carries the toolbar's buttons.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class Image;
class RectTransform;
class Sprite;
class Toggle;
}  // namespace engine

class ChallengeConfigUI;
class ChangeLevelLosePlaytestDialog;
class CinematicCameraPreviewPanel;
class DeleteConfirmationDialog;
class DialogueToolbarBox;
class DifficultyConfigurationPanel;
class DraggedItemDisplay;
class LevelEditorLevelFilesUI;
class LevelEditorInspector;
class LevelEditorLevelSelectionUI;
class LevelEditorLibraryUI;
class LevelEditorMultiselectInspector;
class LevelEditorPerformanceStatsPanel;
class LevelEditorTypeDropDown;
class LevelPublishDialog;
class LevelEditorAnimationPanel;
class LevelTagSelector;
class SaveBeforeActionDialog;
class SectionConfigPanel;
class SpeechSequenceSelectorUI;

class LevelEditorUI : public engine::Behaviour {
 public:
  engine::Ref<engine::RectTransform> LeftSideBar;
  engine::Ref<engine::RectTransform> TopToolbar;
  engine::Ref<::LevelEditorInspector> InspectorTransform;
  engine::Ref<::LevelEditorMultiselectInspector> MultiselectInspectorWindow;
  engine::Ref<::LevelEditorLevelFilesUI> FilesUI;
  engine::Ref<LevelEditorLibraryUI> LibraryUI;
  engine::Ref<LevelEditorTypeDropDown> LevelTypeDropDown;
  engine::Ref<::DifficultyConfigurationPanel> DifficultyConfigurationPanel;
  engine::Ref<LevelEditorAnimationPanel> AnimationPanel;
  engine::Ref<LevelEditorPerformanceStatsPanel> PerformancePanel;
  // The level's dialogue tag, above the performance counts.
  engine::Ref<::DialogueToolbarBox> DialogueToolbarBox;
  // Closed until the toolbar's section button opens it.
  engine::Ref<::SectionConfigPanel> SectionConfigPanel;
  engine::Ref<CinematicCameraPreviewPanel> CinematicPreviewPanel;
  engine::Ref<SpeechSequenceSelectorUI> SpeechSequenceSelector;
  engine::Ref<::LevelPublishDialog> LevelPublishDialog;
  engine::Ref<::LevelTagSelector> LevelTagSelector;
  engine::Ref<LevelEditorLevelSelectionUI> LevelSelectorUI;
  engine::Ref<::DeleteConfirmationDialog> DeleteConfirmationDialog;
  engine::Ref<::SaveBeforeActionDialog> SaveBeforeActionDialog;
  engine::Ref<::ChangeLevelLosePlaytestDialog> ChangeLevelLosePlaytestDialog;
  engine::Ref<::ChallengeConfigUI> ChallengeConfigUI;
  engine::Ref<::DraggedItemDisplay> DraggedItemDisplay;
  // Where the floating letters over trigger zones and move groups go.
  engine::Ref<engine::Transform> FloatingTextLayoutContainer;
  // Where the inspector's colour pop-up opens, and the open one (or none).
  engine::Ref<engine::RectTransform> ColorPickerHolder;
  engine::Ref<engine::GameObject> ColorPickerPopup;
  engine::Ref<engine::Toggle> HideSpecialItemsToggle;
  // The save button's picture: saved, or changed since the last save.
  engine::Ref<engine::Image> SaveButton;
  std::shared_ptr<engine::Sprite> SaveStatusSavedSprite;
  std::shared_ptr<engine::Sprite> SaveStatusChangedSprite;

  // The screen with its toolbar, side bar and panels, hidden, under the UI root's rectangle.
  static LevelEditorUI* Create(engine::RectTransform* parent);
  // The editor screen of the game's UI root, or null.
  static LevelEditorUI* Current();

  // The first time: listens for the level's changes and saves, closes the
  // dialogs and sets up the panels. Every time: shows the screen, fills the
  // files panel and closes the dragged label and the challenge window.
  void Show();
  void Hide() { gameObject()->SetActive(false); }

  // A dialog that keeps the camera, the gizmos, the view cube and the
  // sections still is open: the delete confirmation, the save question, the
  // challenge window, the change-level warning or the publish dialog.
  static bool IsAnyDialogueOpen();
  // The delete confirmation or the save question is open: the editor's
  // keys, clicks and band selection wait.
  bool AreAnyDialogsOpen() const;
  bool IsInspectorVisible() const;

  // Widths in interface units.
  float GetInspectorScreenWidth() const;
  float GetUIWidth() const;
  float GetSidebarScreenWidth() const;
  float GetProportionOfWidthTakenUpBySidebar() const;
  float GetProportionOfHeightTakenUpByTopPanel() const;
  // The animation panel's share of the height while it shows, else 0.
  float GetProportionOfHeightTakenUpByAnimationPanel() const;

  // Runs the action at once when the level has no unsaved changes; else asks
  // first, naming the level: save first, then the action, or the action alone.
  void ConfirmSavedBeforeLeavingLevel(const engine::Delegate<void()>& leaveLevelAction);
  void ToggleSectionsPanel();

  // Saves the level and opens a new one under an unused name.
  void OnNewButtonClicked();
  void OnNewFolderButtonClicked();
  void OnSaveButtonClicked();
  // Saves the level, exports it to a new temporary folder and reloads the
  // scene for its playtest. An export that fails leaves no folder behind,
  // logs and stays in the editor. A last-bot-standing level that lacks what
  // a playtest needs opens the publish dialog instead.
  void OnPlayButtonClicked();
  // Leaves the editor for the title screen, without asking and without saving.
  void OnExitButtonClicked();
  // An adventure level is published through the challenge window, as an
  // adventure; any other level through the publish dialog.
  void OnPublishLevelClicked();
  // Saves the level and opens the challenge window.
  void OnChallengeConfigButtonClicked();
  void OnLightSettingsButtonClicked();
  void OnArenaSettingsButtonClicked();
  void OnIsHidingSpecialObjectsToggleChanged(bool hiding);
  // Saves the level and starts the story at its last chapter (a shortcut for
  // testing the space battle; not on the toolbar).
  void OnPlayChapter5ButtonClicked();

  // Where floating texts over level objects go (none: the scene root).
  static engine::Transform* FloatingTextsContainer();

 protected:
  void OnDestroy() override;

 private:
  // The first change of an opened level that beaten playtests depend on
  // warns once that they will be lost.
  void onLevelChanged();
  void onLevelSaved();
  void onLevelOpened() { _hasOfferedChangeLevelDialog = false; }
  void showChallengeWindow(bool adventure);

  engine::Ref<engine::RectTransform> _rectTransform;
  bool _isInitialized = false;
  bool _isListening = false;
  bool _hasOfferedChangeLevelDialog = false;
};
