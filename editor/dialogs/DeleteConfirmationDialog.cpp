/*
 * Turns what is about to be deleted into a question, shows it, and runs the caller's action on
 * yes. The Show overloads for objects, tracks and files build their text with the static question
 * functions and pass it to the overload taking a string, the one place that stores the question
 * and action and opens the window. Both buttons end in Hide, which drops the action.
 */
#include "editor/dialogs/DeleteConfirmationDialog.h"

#include "editor/animation/AnimatedPropertyTrack.h"
#include "editor/animation/AnimatedPropertyType.h"
#include "editor/dialogs/EditorDialogWindow.h"
#include "editor/dialogs/LevelEditorDialogEvents.h"
#include "editor/workspace/LevelEditorUI.h"
#include "engine/Format.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextEscape.h"
#include "engine/ui/Text.h"
#include "levels/data/LevelEditorDataManager.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "ui/text/LocalizationManager.h"
#include "ui/widgets/UIFactory.h"

namespace {

// Names are the level maker's own text: shown as written, in yellow.
std::string highlighted(const std::string& name) {
  // Only the name is escaped, before the colour tags go around it. Escaping the finished string
  // would make the tags themselves show as text.
  return "<color=#ffff00>" + engine::EscapeRichText(name) + "</color>";
}

}  // namespace

DeleteConfirmationDialog* DeleteConfirmationDialog::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Screen("DeleteConfirmationDialog", parent);
  engine::RectTransform* window = leveleditordialogs::Window(root, "Delete");
  // The label starts without text; Show fills it each time the dialog opens.
  engine::Text* question = UIFactory::Label("ActionDescription", window);
  engine::Button* yes =
      UIFactory::MakeButton("YesDeleteButton", window, LocalizationManager::GetTranslatedString("Yes, delete"));
  engine::Button* cancel =
      UIFactory::MakeButton("CancelButton", window, LocalizationManager::GetTranslatedString("Cancel"));
  UIFactory::ApplyLayout(*root, "delete_confirmation_dialog");
  auto* dialog = UIFactory::Make<DeleteConfirmationDialog>(
      root, [&](DeleteConfirmationDialog& d) { d.ActionDescription = question; });
  yes->onClick.AddListener(Action::Bind(dialog, &DeleteConfirmationDialog::OnYesDeleteClicked));
  cancel->onClick.AddListener(Action::Bind(dialog, &DeleteConfirmationDialog::OnCancelDeletionClicked));
  return dialog;
}

// Null both when there is no editor UI and when the UI has no dialog set, so callers must check
// before calling Show.
DeleteConfirmationDialog* DeleteConfirmationDialog::Current() {
  LevelEditorUI* ui = LevelEditorUI::Current();
  return ui != nullptr ? ui->DeleteConfirmationDialog.get() : nullptr;
}

// A single object is dereferenced for its name and must not be null. Any other number, zero
// included, goes through the translated text with the count filled in.
std::string DeleteConfirmationDialog::QuestionFor(const std::vector<ObjectPlacedInLevel*>& selectedSceneObjects) {
  if (selectedSceneObjects.size() == 1)
    return "Do you want to delete " + highlighted(selectedSceneObjects[0]->GetDisplayName()) + "?";
  return engine::FormatRuntime(LocalizationManager::GetTranslatedString("deleteConfirmNumItems"),
                               selectedSceneObjects.size());
}

std::string DeleteConfirmationDialog::QuestionForTracks(const std::vector<AnimatedPropertyTrack*>& selectedTracks) {
  // This branch also takes an empty selection, so front() below is reached only with exactly one
  // track.
  if (selectedTracks.size() != 1)
    return "Do you want to delete the <color=#ffff00>" + std::to_string(selectedTracks.size()) +
           " selected animation tracks</color>?";
  AnimatedPropertyTrack& track = *selectedTracks.front();
  if (track.IsFolder())
    return "Do you want to delete the " + highlighted(track.GetObjectDisplayName()) +
           " folder and all tracks inside of it?";
  // A track can outlive its object. It is then named by the stored id, so for id 7 the question
  // reads "Missing Object 7 : " followed by the property name.
  const std::string name = track.GetTargetObject() != nullptr
                               ? track.GetObjectDisplayName()
                               : "Missing Object " + std::to_string(track.TargetObjectID);
  return "Do you want to delete " +
         highlighted(name + " : " + std::string(AnimatedPropertyTypeName(track.PropertyType))) + "?";
}

std::string DeleteConfirmationDialog::QuestionForFiles(const std::vector<LevelFileEntryPtr>& levelFileEntries) {
  std::string question;
  // An entry pointer may be null. A single null entry has no name to show, so it falls through to
  // the wording by count.
  if (levelFileEntries.size() == 1 && levelFileEntries[0]) {
    const LevelFileEntry& entry = *levelFileEntries[0];
    // The name is escaped here but not coloured, unlike in the questions for objects and tracks.
    question = std::string("Do you want to delete the ") + (entry.IsFolder ? "folder" : "level") + " " +
               engine::EscapeRichText(entry.GetLevelName()) + "?";
  } else {
    question = "Do you want to delete the " + std::to_string(levelFileEntries.size()) + " selected levels?";
  }
  const LevelEditorDataManager* levels = LevelEditorDataManager::Instance();
  if (levels == nullptr) return question;
  const std::string open = levels->GetCurrentlyEditedLevelPath();
  // The warning is added at most once, since the first entry whose path equals the open level's
  // path returns. Null entries are skipped, and without a data manager the question stays as it
  // is.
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

void DeleteConfirmationDialog::Show(const std::vector<AnimatedPropertyTrack*>& selectedTracks,
                                    const Action& onConfirmDeleteCallback) {
  Show(QuestionForTracks(selectedTracks), onConfirmDeleteCallback);
}

// Text and action are in place before the dialog becomes active and is announced. Calling this
// while the dialog is open replaces both, and the earlier action is dropped without being run. The
// question is stored even if the label is gone.
void DeleteConfirmationDialog::Show(const std::string& actionText, const Action& onConfirmDeleteCallback) {
  _question = actionText;
  if (engine::Text* text = ActionDescription.get()) text->SetText(actionText);
  _onConfirmation = onConfirmDeleteCallback;
  gameObject()->SetActive(true);
  leveleditordialogs::AnnounceOpenedOrClosed();
}

void DeleteConfirmationDialog::Show(const std::vector<ObjectPlacedInLevel*>& selectedSceneObjects,
                                    const Action& onConfirmDeleteCallback) {
  Show(QuestionFor(selectedSceneObjects), onConfirmDeleteCallback);
}

void DeleteConfirmationDialog::Hide() {
  // Releases the callback, so what it was bound to is no longer referred to once the dialog is
  // closed.
  _onConfirmation = nullptr;
  gameObject()->SetActive(false);
  leveleditordialogs::AnnounceOpenedOrClosed();
}

void DeleteConfirmationDialog::OnYesDeleteClicked() {
  // The action may open the dialog again with a new question: run a copy.
  const Action confirmation = _onConfirmation;
  // An empty action is allowed; yes then only closes the dialog.
  if (confirmation) confirmation();
  Hide();
}

bool DeleteConfirmationDialog::IsOpen() const { return gameObject()->activeSelf(); }
