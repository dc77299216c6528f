#include "editor/LevelEditorUI.h"

#include <filesystem>

#include "core/SceneTransitionManager.h"
#include "editor/dialogs/DeleteConfirmationDialog.h"
#include "editor/workspace/LevelEditorDifficultyManager.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "flow/progression/WorkshopLevelManager.h"
#include "levels/data/LevelEditorDataManager.h"
#include "ui/root/GameUIRoot.h"

LevelEditorUI* LevelEditorUI::Current() {
  GameUIRoot* root = GameUIRoot::Instance();
  return root != nullptr ? root->LevelEditorUI.get() : nullptr;
}

bool LevelEditorUI::IsDeleteOrSaveDialogOpen() const {
  return DeleteConfirmationDialog && DeleteConfirmationDialog->IsOpen();
}

void LevelEditorUI::OnPlayButtonClicked() {
  LevelEditorDataManager* data = LevelEditorDataManager::Instance();
  if (data == nullptr) return;
  data->SaveLevel();
  const LevelEditorLevelData* level = data->GetCurrentLevelData();
  if (level == nullptr) return;
  std::string folder;
  try {
    folder = data->CreateExportedLevelFolder(*level);
  } catch (const std::exception& e) {
    engine::Debug::LogError("[LevelEditorUI] the level could not be exported for its playtest: {}", e.what());
    return;
  }
  WorkshopLevelManager::SetAfterSceneLoadPlaytestPath(folder, LevelEditorDifficultyManager::CurrentDifficultyIndexNow(),
                                                      data->GetCurrentlyEditedLevelPath());
  if (SceneTransitionManager* transitions = SceneTransitionManager::Instance())
    transitions->DisconnectAndExitToMainMenu();
}

void LevelEditorUI::OnExitButtonClicked() {
  if (SceneTransitionManager* transitions = SceneTransitionManager::Instance())
    transitions->DisconnectAndExitToMainMenu();
}
