#include "editor/dialogs/DeleteConfirmationDialog.h"

#include "editor/dialogs/LevelEditorDialogEvents.h"
#include "editor/workspace/LevelEditorUI.h"
#include "engine/Format.h"
#include "engine/core/GameObject.h"
#include "levels/data/LevelEditorDataManager.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "ui/text/LocalizationManager.h"

DeleteConfirmationDialog* DeleteConfirmationDialog::Current() {
  LevelEditorUI* ui = LevelEditorUI::Current();
  return ui != nullptr ? ui->DeleteConfirmationDialog.get() : nullptr;
}

std::string DeleteConfirmationDialog::QuestionFor(const std::vector<ObjectPlacedInLevel*>& selectedSceneObjects) {
  if (selectedSceneObjects.size() == 1)
    return "Do you want to delete <color=#ffff00>" + selectedSceneObjects[0]->GetDisplayName() + "</color>?";
  return engine::FormatRuntime(LocalizationManager::GetTranslatedString("deleteConfirmNumItems"),
                               selectedSceneObjects.size());
}

std::string DeleteConfirmationDialog::QuestionForFiles(const std::vector<LevelFileEntryPtr>& levelFileEntries) {
  std::string question;
  if (levelFileEntries.size() == 1 && levelFileEntries[0]) {
    const LevelFileEntry& entry = *levelFileEntries[0];
    question = std::string("Do you want to delete the ") + (entry.IsFolder ? "folder" : "level") + " " +
               entry.GetLevelName() + "?";
  } else {
    question = "Do you want to delete the " + std::to_string(levelFileEntries.size()) + " selected levels?";
  }
  const LevelEditorDataManager* levels = LevelEditorDataManager::Instance();
  if (levels == nullptr) return question;
  const std::string open = levels->GetCurrentlyEditedLevelPath();
  for (const LevelFileEntryPtr& entry : levelFileEntries) {
    if (entry && entry->PathUnderLevelsFolder == open)
      return question + "\nThis would delete the currently open level!";
  }
  return question;
}

void DeleteConfirmationDialog::Show(const std::vector<LevelFileEntryPtr>& levelFileEntries,
                                    const Action& onConfirmDeleteCallback) {
  Show(QuestionForFiles(levelFileEntries), onConfirmDeleteCallback);
}

void DeleteConfirmationDialog::Show(const std::string& actionText, const Action& onConfirmDeleteCallback) {
  ActionDescription = actionText;
  _onConfirmation = onConfirmDeleteCallback;
  gameObject()->SetActive(true);
  leveleditordialogs::AnnounceOpenedOrClosed();
}

void DeleteConfirmationDialog::Show(const std::vector<ObjectPlacedInLevel*>& selectedSceneObjects,
                                    const Action& onConfirmDeleteCallback) {
  Show(QuestionFor(selectedSceneObjects), onConfirmDeleteCallback);
}

void DeleteConfirmationDialog::Hide() {
  _onConfirmation = nullptr;
  gameObject()->SetActive(false);
  leveleditordialogs::AnnounceOpenedOrClosed();
}

void DeleteConfirmationDialog::OnYesDeleteClicked() {
  // The action may open the dialog again with a new question: run a copy.
  const Action confirmation = _onConfirmation;
  if (confirmation) confirmation();
  Hide();
}

bool DeleteConfirmationDialog::IsOpen() const { return gameObject()->activeSelf(); }
