#pragma once
// Asks before level objects are deleted: shows the question, keeps the action
// to run on yes until the dialog hides, and announces its opening and closing
// so the tools stop dragging and the editor's keys wait.

#include <string>
#include <vector>

#include "editor/files/LevelFileEntry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"

class ObjectPlacedInLevel;

class DeleteConfirmationDialog : public engine::Behaviour {
 public:
  using Action = engine::Delegate<void()>;

  // The question shown now.
  std::string ActionDescription;

  // The dialog of the editor's screen, or null.
  static DeleteConfirmationDialog* Current();

  void Show(const std::string& actionText, const Action& onConfirmDeleteCallback);
  // The question for deleting the objects: by name for one, by count for several.
  void Show(const std::vector<ObjectPlacedInLevel*>& selectedSceneObjects, const Action& onConfirmDeleteCallback);
  // The question for deleting level files and folders: by kind and name for
  // one, by count for several, warning when the open level is among them.
  void Show(const std::vector<LevelFileEntryPtr>& levelFileEntries, const Action& onConfirmDeleteCallback);
  void Hide();
  void OnYesDeleteClicked();
  void OnCancelDeletionClicked() { Hide(); }
  bool IsOpen() const;

  static std::string QuestionFor(const std::vector<ObjectPlacedInLevel*>& selectedSceneObjects);
  static std::string QuestionForFiles(const std::vector<LevelFileEntryPtr>& levelFileEntries);

 private:
  Action _onConfirmation;
};
