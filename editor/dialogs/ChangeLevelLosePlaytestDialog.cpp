#include "editor/dialogs/ChangeLevelLosePlaytestDialog.h"

#include "editor/dialogs/LevelEditorDialogEvents.h"
#include "engine/core/GameObject.h"
#include "levels/data/LevelEditorDataManager.h"

void ChangeLevelLosePlaytestDialog::Show() {
  gameObject()->SetActive(true);
  leveleditordialogs::AnnounceOpenedOrClosed();
}

void ChangeLevelLosePlaytestDialog::Hide() {
  gameObject()->SetActive(false);
  leveleditordialogs::AnnounceOpenedOrClosed();
}

void ChangeLevelLosePlaytestDialog::OnYesMakeChangesClicked() {
  if (LevelEditorDataManager* data = LevelEditorDataManager::Instance()) data->SaveLevel();
  Hide();
}

void ChangeLevelLosePlaytestDialog::OnUndoChangesClicked() {
  if (LevelEditorDataManager* data = LevelEditorDataManager::Instance()) data->LoadLastLevelOrCreateDefault();
  Hide();
}

bool ChangeLevelLosePlaytestDialog::IsOpen() const { return gameObject()->activeSelf(); }
