/*
 * Drives the editor screen's windows and its ways out of a level. Saving, exporting and scene
 * changes are passed to their managers; the screen decides the order, such as saving before an
 * export or a leave action. Managers and child windows are checked before use, so a missing one
 * skips its step.
 */
#include "editor/LevelEditorUI.h"

#include <filesystem>

#include "core/SceneTransitionManager.h"
#include "editor/challenges/ChallengeConfigUI.h"
#include "editor/challenges/ChallengeEditorDataManager.h"
#include "editor/dialogs/DeleteConfirmationDialog.h"
#include "editor/dialogs/SaveBeforeActionDialog.h"
#include "editor/files/DraggedItemDisplay.h"
#include "editor/files/LevelEditorLevelFilesUI.h"
#include "editor/files/LevelEditorLevelSelectionUI.h"
#include "editor/inspector/LevelEditorMultiselectInspector.h"
#include "editor/workspace/LevelEditorDifficultyManager.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "flow/progression/WorkshopLevelManager.h"
#include "levels/data/LevelEditorDataManager.h"
#include "ui/root/GameUIRoot.h"

// Returns null both when there is no UI root and when the root has no editor screen.
LevelEditorUI* LevelEditorUI::Current() {
  GameUIRoot* root = GameUIRoot::Instance();
  return root != nullptr ? root->LevelEditorUI.get() : nullptr;
}

void LevelEditorUI::Show() {
  gameObject()->SetActive(true);
  // These two steps belong to the first showing only. The flag is set below even if a panel is
  // missing, so they are not tried again later.
  if (!_hasBeenShown && LevelSelectionUI) LevelSelectionUI->Hide();
  if (!_hasBeenShown && MultiselectInspectorWindow) MultiselectInspectorWindow->Initialize();
  _hasBeenShown = true;
  if (ChallengeConfigUI && ChallengeConfigUI->IsOpen()) ChallengeConfigUI->Hide();
  if (FilesUI) FilesUI->Populate();
  if (DraggedItemDisplay) DraggedItemDisplay->Hide();
}

void LevelEditorUI::OpenChallengeWindow(bool adventure) {
  // The level is saved before the challenge window opens. Without the adventure flag the challenge
  // type is left as it is.
  OnSaveButtonClicked();
  if (adventure) {
    if (ChallengeEditorDataManager* challenges = ChallengeEditorDataManager::Instance())
      challenges->SetLastEditedChallengeToAdventureType();
  }
  if (ChallengeConfigUI) ChallengeConfigUI->Show();
}

bool LevelEditorUI::IsDeleteOrSaveDialogOpen() const {
  return (DeleteConfirmationDialog && DeleteConfirmationDialog->IsOpen()) ||
         (SaveBeforeActionDialog && SaveBeforeActionDialog->IsOpen());
}

void LevelEditorUI::OnSaveButtonClicked() {
  if (LevelEditorDataManager* data = LevelEditorDataManager::Instance()) data->SaveLevel();
}

void LevelEditorUI::ConfirmSavedBeforeLeavingLevel(const engine::Delegate<void()>& leaveLevelAction) {
  const LevelEditorDataManager* data = LevelEditorDataManager::Instance();
  // With nothing to save, or no dialog to ask with, the action runs at once, so a missing dialog
  // does not block leaving.
  if (data == nullptr || !data->CurrentLevelNeedsSaving() || !SaveBeforeActionDialog) {
    if (leaveLevelAction) leaveLevelAction();
    return;
  }
  const std::string path = data->GetCurrentlyEditedLevelPath();
  const std::size_t slash = path.find_last_of('/');
  // Only the last path segment is shown: "levels/Castle" becomes "Castle".
  const std::string levelName = slash == std::string::npos ? path : path.substr(slash + 1);
  SaveBeforeActionDialog->Show(
      levelName,
      [this, leaveLevelAction]() {
        // Saving comes first because the action may leave the level. The delegate is captured by
        // value, since the dialog's answer can come after this call has returned.
        OnSaveButtonClicked();
        if (leaveLevelAction) leaveLevelAction();
      },
      leaveLevelAction);
}

void LevelEditorUI::OnPlayButtonClicked() {
  LevelEditorDataManager* data = LevelEditorDataManager::Instance();
  if (data == nullptr) return;
  data->SaveLevel();
  const LevelEditorLevelData* level = data->GetCurrentLevelData();
  if (level == nullptr) return;
  std::string folder;
  // When the export throws, neither the playtest path nor the scene is touched, so the editor
  // stays open.
  try {
    folder = data->CreateExportedLevelFolder(*level);
  } catch (const std::exception& e) {
    engine::Debug::LogError("[LevelEditorUI] the level could not be exported for its playtest: {}", e.what());
    return;
  }
  // The playtest details are handed over before the exit starts, so they are in place when the
  // next scene loads.
  WorkshopLevelManager::SetAfterSceneLoadPlaytestPath(folder, LevelEditorDifficultyManager::CurrentDifficultyIndexNow(),
                                                      data->GetCurrentlyEditedLevelPath());
  if (SceneTransitionManager* transitions = SceneTransitionManager::Instance())
    transitions->DisconnectAndExitToMainMenu();
}

void LevelEditorUI::OnExitButtonClicked() {
  if (SceneTransitionManager* transitions = SceneTransitionManager::Instance())
    transitions->DisconnectAndExitToMainMenu();
}
